# The Qt and standard headers most files include, compiled once per build folder and reused by
# every library and test whose compile options match: precompiled_core (Qt Core) for the logic
# libraries, precompiled_widgets (Qt Core, Gui and Widgets) for the windows and their tests.
# Logic never sees a widget header through them. Turn them off to check that every file includes
# what it uses.
option(QUILLRUN_PRECOMPILED_HEADERS "Precompile the common Qt and standard library headers" ON)

set(quillrun_core_headers
    <algorithm> <array> <cmath> <functional> <memory> <optional> <utility> <vector>
    <QByteArray> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QObject> <QString>
    <QStringList> <QTimer> <QVariant>)
set(quillrun_widgets_headers ${quillrun_core_headers}
    <QApplication> <QCheckBox> <QCloseEvent> <QComboBox> <QDialog> <QGridLayout> <QHBoxLayout>
    <QHeaderView> <QKeyEvent> <QLabel> <QLineEdit> <QMainWindow> <QMessageBox> <QPainter>
    <QPlainTextEdit> <QPointer> <QPushButton> <QTableView> <QVBoxLayout> <QWidget>)

if(QUILLRUN_PRECOMPILED_HEADERS)
    # The hosts compile nothing of their own beyond the precompiled header.
    set(host_source ${CMAKE_BINARY_DIR}/precompiled/host.cpp)
    file(CONFIGURE OUTPUT ${host_source} CONTENT "// Hosts a precompiled header.\n")
    foreach(kind core widgets)
        add_library(precompiled_${kind} STATIC ${host_source})
        target_precompile_headers(precompiled_${kind} PRIVATE ${quillrun_${kind}_headers})
        target_link_libraries(precompiled_${kind} PRIVATE project_options)
        set_target_properties(precompiled_${kind} PROPERTIES AUTOMOC OFF)
    endforeach()
    target_link_libraries(precompiled_core PRIVATE Qt6::Core)
    target_link_libraries(precompiled_widgets PRIVATE Qt6::Widgets)
endif()

# quillrun_use_precompiled_headers(TARGET) : TARGET reuses the widgets header when it links Qt
# Widgets or a windows library directly, the core one otherwise.
function(quillrun_use_precompiled_headers target)
    if(NOT QUILLRUN_PRECOMPILED_HEADERS)
        return()
    endif()
    get_target_property(links ${target} LINK_LIBRARIES)
    set(kind core)
    foreach(link ${links})
        if(link STREQUAL "Qt6::Widgets" OR link MATCHES "_windows$")
            set(kind widgets)
        endif()
    endforeach()
    target_precompile_headers(${target} REUSE_FROM precompiled_${kind})
endfunction()
