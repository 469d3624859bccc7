// Figures of the whole process that grow when something leaks: open handles, busy heap
// bytes and committed private bytes, each measured where Wine has no counter of its own.
#pragma once

namespace qeltest {

// Open handles of the process. Where the system does not count them (Wine), every handle
// value up to 64 K is asked for its flags, which only an open handle has.
unsigned long handleCount();
// Bytes in busy blocks of all heaps of the process; 0 where the heaps cannot be walked.
unsigned long long busyHeapBytes();
// Committed private memory of the process: the system's figure, or where it reports none
// (Wine), the sum of the committed private regions of the address space.
unsigned long long privateBytes();

}  // namespace qeltest
