#pragma once

namespace kv {

class TObjectRegistry;

// The scene-object kinds of the formatted documents: the document object.
void registerDocumentObjects(TObjectRegistry& r);

}  // namespace kv
