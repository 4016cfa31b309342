#include "engine/byte_io.h"

namespace qorvel::engine {

std::string baseName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace qorvel::engine
