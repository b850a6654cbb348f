// Export marks of the cable component. The library is built with hidden visibility, so only
// what carries a mark is seen by other libraries: KP_LINTARO_EXPORT for the entry points and interfaces
// the program uses, KP_LINTARO_TEST_EXPORT for what is visible only so that tests and benchmarks reach it.
#pragma once

#define KP_LINTARO_EXPORT __attribute__((visibility("default")))
#define KP_LINTARO_TEST_EXPORT __attribute__((visibility("default")))
