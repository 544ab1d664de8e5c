# The two builds the README names, shared by scripts/run, scripts/test and scripts/build-times
# (sourced, not run). Each array holds the CMake options after -S and -B.
run_options=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLRUN_TESTS=OFF)
run_targets=(quillrun voxlet)
test_options=(-G Ninja -DCMAKE_BUILD_TYPE=Debug
  -DQUILLRUN_SANITIZE=ON -DQUILLRUN_WERROR=ON -DQUILLRUN_BENCHMARKS=OFF)
