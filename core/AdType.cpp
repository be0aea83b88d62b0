/*
 * Maps an ad type to its backend name; GENERIC and values outside the enum both leave the switch
 * and give "GENERIC".
 */
#include "core/AdType.h"

namespace QuarnSoftware::Dunmarch::Model::API {

const char* AdTypeName(AdType type) {
    switch (type) {
        case AdType::EXTRA_LIFE:
            return "EXTRA_LIFE";
        case AdType::CHALLENGE_TOKEN:
            return "CHALLENGE_TOKEN";
        case AdType::ASSIGNMENT_COLLECTION:
            return "ASSIGNMENT_COLLECTION";
        case AdType::GENERIC:
            break;
    }
    return "GENERIC";
}

}  // namespace QuarnSoftware::Dunmarch::Model::API
