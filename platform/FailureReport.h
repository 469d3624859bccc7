// Failures that a catch block swallows are reported by a marker; the plug-in's log installs
// the sink that writes them. Until a sink is installed a report goes nowhere.
#pragma once

namespace qel {

using FailureSink = void (*)(const char* marker) noexcept;

void setFailureSink(FailureSink sink) noexcept;

// Hands the marker (with its line end, e.g. "run\r\n") to the sink. Never throws.
void reportFailure(const char* marker) noexcept;

}  // namespace qel
