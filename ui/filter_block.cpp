// Filter text for the open-file dialog.
#include "ui/filter_block.h"

std::string BuildFilterBlock(const std::vector<std::string>& filters) {
    std::string block;
    for (const std::string& entry : filters) {
        block += entry;
        block += '\0';
    }
    block += '\0';
    return block;
}
