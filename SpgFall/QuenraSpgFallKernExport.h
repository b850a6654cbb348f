// Export marks of the plan editor's core (QuenraSpgFallKern). The library is built with hidden visibility, so only
// what carries a mark is seen by other libraries: KP_SPGFALL_KERN_EXPORT for the entry points and interfaces
// the program uses, KP_SPGFALL_KERN_TEST_EXPORT for what is visible only so that tests and benchmarks reach it.
#pragma once

#define KP_SPGFALL_KERN_EXPORT __attribute__((visibility("default")))
#define KP_SPGFALL_KERN_TEST_EXPORT __attribute__((visibility("default")))
