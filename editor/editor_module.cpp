// Anchor of the editor library until its sources arrive.
namespace quillet_editor_module { extern const int kAnchor; const int kAnchor = 1; }
