/*
 * Lists the text and its colour as fields for the registry.
 */
#include "platform/render/TextMesh.h"

#include "platform/FieldTraits.h"

namespace engine {

void TextMesh::Describe(TypeBuilder<TextMesh>& t) { t.Field("text", &TextMesh::text).Field("color", &TextMesh::color); }

}  // namespace engine
