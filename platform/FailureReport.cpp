/*
 * Holds one shared sink in an atomic pointer; each report loads it once, so the pointer tested is
 * the pointer called.
 */
#include "platform/FailureReport.h"

#include <atomic>

namespace qel {

namespace {
std::atomic<FailureSink> sink{nullptr};
}  // namespace

void setFailureSink(FailureSink newSink) noexcept { sink.store(newSink); }

void reportFailure(const char* marker) noexcept {
    if (const FailureSink s = sink.load()) s(marker);
}

}  // namespace qel
