/*
 * Describes the terrain's detail and tree draw settings as named fields of a component type, built
 * once on the first call and shared by later ones.
 */
#include "engine/render/Terrain.h"

namespace engine {

const TypeInfo& Terrain::StaticType() {
    static const TypeInfo type = TypeInfo::MakeDerived<Terrain, Component>("Terrain", [](auto& t) {
        t.Field("DetailObjectDensity", &Terrain::DetailObjectDensity);
        t.Field("DetailObjectDistance", &Terrain::DetailObjectDistance);
        t.Field("TreeDistance", &Terrain::TreeDistance);
        t.Field("TreeBillboardDistance", &Terrain::TreeBillboardDistance);
    });
    return type;
}

}  // namespace engine
