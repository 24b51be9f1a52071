/*
 * Keeps the sink in a function-local static, so it is constructed before its first use, however
 * early that comes.
 */
#include "text/Warnings.h"

namespace {

WarningSink& Sink() {
    static WarningSink sink;
    return sink;
}

} // namespace

void SetWarningSink(WarningSink sink) {
    Sink() = std::move(sink);
}

void Warn(const QString& message) {
    if (Sink()) {
        Sink()(message);
    }
}
