#pragma once
// Switches a material of the standard lit shader between opaque and alpha-blended drawing: the
// "_Mode", "_SrcBlend", "_DstBlend" and "_ZWrite" properties, the "_ALPHAPREMULTIPLY_ON" keyword and
// the render queue. Fading scenery (trigger volumes and view blockers) goes through here.

namespace engine {
class Material;
}

namespace QuarnSoftware::Dunmarch::Utility {

// Premultiplied alpha blending, no depth writes, drawn in the transparent queue.
void SwitchToTransparent(engine::Material& material);
// Back to plain opaque drawing in the shader's own queue.
void SwitchToOpaque(engine::Material& material);

}  // namespace QuarnSoftware::Dunmarch::Utility
