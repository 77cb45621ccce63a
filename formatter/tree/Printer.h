// Printer and converter bases. A node may own a printer that writes its formatted text clause
// by clause (TCustomPP); TFmtOptPP carries its own copy of the list-layout options so that it
// can hand changed options to sub-printers and restore them. No converter is ever created.
//
// A printer is made only by its node's CreatePP, with the node as its owner, and prints nothing
// on the FormatSQL road. Its text holds every token of its node in source order; a text that
// would lose or reorder one is replaced by the node's tokens in order (LzPrintedOrTokens). A printer class derives from TNodePP<Node>, whose constructor takes only
// the node class it prints, so a wrong owner cannot be passed; should the printer be handed to
// another owner later (TLzComponent::InsertComponent), its text names the class it expected
// instead, and LastOutcome says so. A statement that does not parse prints as the empty text and
// LastOutcome answers NotParsed; the statement's errors say why.
#pragma once

#include <cstdint>
#include <string>
#include <typeinfo>
#include <utility>

#include "core/FmtOpt.h"
#include "core/LzComponent.h"

// How the last AsPrettyText of a printer ended.
enum class TPrintOutcome : uint8_t {
    Printed,     // the text is the node's formatted text
    WrongOwner,  // the owner is not of the class the printer prints; the text says which it expected
    NotParsed,   // the statement did not parse; the text is empty (or the statement's own text where
                 // the printer says so) and the statement's error list holds the syntax errors
};

class TCustomPP : public TLzComponent {
public:
    explicit TCustomPP(TLzComponent* AOwner = nullptr) : TLzComponent(AOwner) {}
    virtual std::u16string GetAsPrettyText();
    std::u16string AsPrettyText() { return GetAsPrettyText(); }
    // The text, when the printer printed its node: false (and out untouched) for a wrong owner or
    // a statement that did not parse.
    bool TryPrettyText(std::u16string& out);
    TPrintOutcome LastOutcome() const { return FOutcome; }
    // What a printer answers when its owner is not the node class it prints.
    std::u16string OwnerMismatch(const std::u16string& expected) const;

    // A name-column width handed from a list printer to the printers of its items.
    int dummyint1 = 0;

protected:
    void SetOutcome(TPrintOutcome v) { FOutcome = v; }

private:
    TPrintOutcome FOutcome = TPrintOutcome::Printed;
};

class TFmtOptPP : public TCustomPP {
public:
    // Copies the three list-layout options of the global options object.
    explicit TFmtOptPP(TLzComponent* AOwner = nullptr);

    void BackupFmtOpt();
    void RestoreFmtOpt();

    TLinefeedsCommaOption lf_comma = lfAfterComma;
    TLinefeedsAndOrOption lf_andor = lfbeforeAndOr;
    TAlignStyle lf_align_style = asStacked;

private:
    TLinefeedsCommaOption lf_comma_old = lfAfterComma;
    TLinefeedsAndOrOption lf_andor_old = lfbeforeAndOr;
    TAlignStyle lf_align_style_old = asStacked;
};

class TLz_Node;
class TSourceToken;

// A printer's text when it holds every token of the node in their source order (letters compared
// without case, as the case options may change them), leaving out `except` (a token the printer
// around this one writes); otherwise the node's tokens one after the other in their source order,
// so that a clause form a printer does not lay out is never lost or reordered.
std::u16string LzPrintedOrTokens(TLz_Node* node, std::u16string text, TSourceToken* except);

// The bare class name of a C++ type, as a node's class name reads (no namespace, no template
// arguments).
std::u16string LzTypeClassName(const std::type_info& type);

// The printer of one node class. TBase is TCustomPP, or TFmtOptPP for a printer that carries
// option copies. A printer implements Print, which runs only with an owner of class TOwner (or
// a class derived from it).
template <class TOwner, class TBase = TCustomPP>
class TNodePP : public TBase {
public:
    explicit TNodePP(TOwner* AOwner) : TBase(AOwner) {}

    std::u16string GetAsPrettyText() final
    {
        auto* node = dynamic_cast<TOwner*>(this->Owner());
        if (!node) {
            this->SetOutcome(TPrintOutcome::WrongOwner);
            return this->OwnerMismatch(LzTypeClassName(typeid(TOwner)));
        }
        this->SetOutcome(TPrintOutcome::Printed);
        std::u16string text = Print(*node);
        if (this->LastOutcome() != TPrintOutcome::Printed)
            return text;
        return LzPrintedOrTokens(node, std::move(text), LeftToOthers(*node));
    }

protected:
    virtual std::u16string Print(TOwner& node) = 0;
    // A token of the node that the printer leaves to the printer around it (a statement's
    // semicolon, for some families); nil when it writes them all.
    virtual TSourceToken* LeftToOthers(TOwner&) { return nullptr; }
};

class TCustomConverter : public TLzComponent {
public:
    explicit TCustomConverter(TLzComponent* AOwner = nullptr) : TLzComponent(AOwner) {}
    // 0 with an owner, -1 without one.
    virtual int convert() { return Owner() ? 0 : -1; }
};
