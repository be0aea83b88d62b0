#pragma once
// Why a rewarded video is shown; sent to the backend by name.

namespace QuarnSoftware::Dunmarch::Model::API {

enum class AdType { GENERIC = 0, EXTRA_LIFE = 1, CHALLENGE_TOKEN = 2, ASSIGNMENT_COLLECTION = 3 };

// "GENERIC", "EXTRA_LIFE", ...
const char* AdTypeName(AdType type);

}  // namespace QuarnSoftware::Dunmarch::Model::API
