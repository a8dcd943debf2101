/*
 * Fills the failing index into the shared list message and returns the error unthrown.
 */
#include "rtl/Exception.h"

#include <string>

namespace zv {

EListError EListError::IndexOutOfBounds(int index) {
    std::string message = SListIndexError;
    message.replace(message.find("%d"), 2, std::to_string(index));
    return EListError(std::move(message));
}

} // namespace zv
