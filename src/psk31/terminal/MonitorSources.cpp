#include "MonitorSources.h"

#include <QElapsedTimer>
#include <QThread>
#include <pulse/pulseaudio.h>

namespace {

// A server that does not answer within this long has no sources to offer.
constexpr int AnswerMilliseconds = 2000;

void addSource(pa_context*, const pa_source_info* info, int last, void* found) {
    if (last != 0 || info == nullptr || info->monitor_of_sink == PA_INVALID_INDEX)
        return;
    static_cast<QList<MonitorSources::Source>*>(found)->append(
        {QString::fromUtf8(info->name), QString::fromUtf8(info->description),
         static_cast<int>(info->sample_spec.rate)});
}

// Turns the loop until done() holds or the server has failed or kept silent too long.
template <typename Done> bool turnUntil(pa_mainloop* loop, pa_context* context, Done done) {
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        const pa_context_state_t state = pa_context_get_state(context);
        if (!PA_CONTEXT_IS_GOOD(state) || waited.hasExpired(AnswerMilliseconds))
            return false;
        if (pa_mainloop_iterate(loop, 0, nullptr) == 0)
            QThread::msleep(2);
    }
    return true;
}

} // namespace

QList<MonitorSources::Source> MonitorSources::list() {
    QList<Source> found;
    pa_mainloop* loop = pa_mainloop_new();
    pa_context* context = pa_context_new(pa_mainloop_get_api(loop), "quillrun");
    if (context != nullptr &&
        pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0 &&
        turnUntil(loop, context,
                  [&] { return pa_context_get_state(context) == PA_CONTEXT_READY; })) {
        pa_operation* listing = pa_context_get_source_info_list(context, addSource, &found);
        if (listing != nullptr) {
            if (!turnUntil(loop, context, [&] {
                    return pa_operation_get_state(listing) != PA_OPERATION_RUNNING;
                }))
                found.clear();
            pa_operation_unref(listing);
        }
    }
    if (context != nullptr) {
        pa_context_disconnect(context);
        pa_context_unref(context);
    }
    pa_mainloop_free(loop);
    return found;
}
