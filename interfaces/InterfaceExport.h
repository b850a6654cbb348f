// Export mark of the interfaces between the component libraries. They are header-only and every library
// builds with hidden visibility: the mark keeps one type identity (type information, virtual table) per
// interface across the program's libraries.
#pragma once

#define KP_INTERFACE __attribute__((visibility("default")))
