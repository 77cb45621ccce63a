// The layout engine: decides where every token of a parsed statement goes by writing four marks
// on the tokens (line breaks and blanks before and after). No text is produced here.
//
// A node's layout entry ppv3 does its bookkeeping (parent, level, locations) and then hands over
// to the installed TLzNodeLayoutEngine. TLzLayoutEngine runs the node's phases (statement marks,
// line breaks, blanks, keyword alignment, children, alignment), shifts the node's token range by
// the offset the parent asked for, hands the node's alignment tokens to its parent and breaks
// lines longer than LineWidth. Install it around a layout run with TLzLayoutEngineScope.
#pragma once

#include "core/LayoutEngine.h"
#include "tree/Node.h"

class TLzLayoutEngine : public TLzNodeLayoutEngine {
public:
    void RunLayout(TLz_Node* node, TLz_Node* pNode, bool pStartNewline, int pStartPos, int pOffset,
                   TSourceToken* pOffsetToken, TLzOwnerLocation plocation) override;
    void AlignTokens(TLz_Node* node) override;

    // The start token of the nearest enclosing node that begins at least 10 columns left of the
    // token, climbing from the token's ppNode; nil when there is none.
    static TSourceToken* StartTokenOfNode(TSourceToken* ptoken);
    // Breaks the lines of the node's range that are longer than LineWidth.
    // Where a wrap scan ended: the width of the last line at its end token, and whether it
    // broke any line. A break may move tokens the scan had already measured (a block that
    // begins before the token that did not fit), so the scan also tells where a scan of an
    // enclosing node with the same start may take it up: the first list position it changed
    // (one past its end when it broke nothing), the width it had reached there, and the count
    // of mark notes when it ended, to learn whether anything changed those tokens since.
    struct TWrapScan {
        TSourceToken* start = nullptr;
        TSourceToken* end = nullptr;
        int width = 0;
        bool broke = false;
        int resumeAt = -1;
        int resumeWidth = 0;
        std::size_t notes = 0;
    };
    // Breaks the node's lines that pass the line width. A scan of a lead child that starts
    // where the node starts is taken up instead of repeated: at its end when it broke nothing,
    // else at the first token it changed, while nothing else has changed the tokens before.
    static TWrapScan WrapLongLines(TLz_Node* node, const TWrapScan* lead = nullptr);
    // A number naming the outermost layout run in progress in the current formatting run, 0 when
    // none (unique in the process). No node
    // is freed or rewired while a run lasts, so a phase may keep what it learnt about the tree
    // (tagged with this number) for the rest of the run.
    static unsigned ActiveRun();
    // A node whose phases set no mark and whose bounds are one token needs no run of its own
    // when the token starts no line and fits it: the run would only give the token its node (a
    // shift moves a one-token range only when it starts a line, and its scan breaks nothing).
    // Whether a node's layout may be done that way here: inside a run of this engine, with
    // `levels` nested layout entries left within the depth limit.
    static bool MayPlaceWithoutRun(int levels);
    // On by default. Off, every node has a run of its own, which lays it out the same way (the
    // tests compare the two).
    static void SetPlacingWithoutRuns(bool on);
    // Whether the one token t of such a node starts no line and fits it. Asked only while a run
    // lasts.
    static bool OneTokenFits(const TSourceToken* t);

    // A node whose sub-node phase ends by laying out one child and sets no mark after it says so
    // right after the child's layout: when the child's range is the node's, its wrap scan broke
    // nothing and no mark was noted since, the node's own scan would find what the child's found
    // (the same marks, measured from the same start), so the node takes that scan as its own.
    static void HandScanToParent(TLz_Node* child, TLz_Node* parent);
    // On by default. Off, every node scans its own range (the tests compare the two).
    static void SetTakingHandedScans(bool on);
    // A scan from a node's start that finds every token fitting walks its range without setting
    // up what a scan that breaks a line or keeps spans needs. On by default; off, every scan takes
    // the full way (the tests compare the two).
    static void SetTakingLeanScans(bool on);
    // A wrap scan steps over an inner range that an earlier scan measured whole and found
    // fitting, while no layout mark has changed since. On by default; off, every scan measures
    // each token of its range and no index of the marks is kept or asked (core/LayoutMarkStamps.h:
    // the shifts and the columns walk their ranges too); the tests compare the two.
    static void SetSteppingOverSpans(bool on);
    // A phase changed the text of t (a redundant pair of parentheses dropped) while a run lasts:
    // what the scans and the indexes measured of it is measured again, and a range holding it
    // counts as changed. The tokens' texts are otherwise taken to stay as they are in a run.
    static void NoteTextChanged(const TSourceToken* t);

private:
    // WrapLongLines over the node's start and end tokens as already asked of it; the answer is
    // written in place (the lead is read before it is written).
    static void WrapRange(TWrapScan& scan, TLz_Node* node, TSourceToken* start, TSourceToken* end,
                          const TWrapScan* lead);
    // WrapRange with or without the spans of the ranges inside (SetSteppingOverSpans).
    template <bool Spans>
    static void WrapRangeWith(TWrapScan& scan, TLz_Node* node, TSourceToken* start, TSourceToken* end,
                              const TWrapScan* lead);
    // RunLayout's wrap scan of a node: the scan a child handed to it (HandScanToParent), else
    // WrapRange, kept for the node's parent. The answer lasts until the next scan.
    static const TWrapScan& Scan(TLz_Node* node, TSourceToken* start, TSourceToken* end, const TWrapScan* lead);
};

// The engine every layout run uses.
TLzLayoutEngine& LzLayoutEngine();

// Whether `engine` is the node layout engine installed (LzNodeLayoutEngine) and `levels` more
// layout entries nested in the current one stay within the depth a layout allows
// (LzLayoutDepthAllows): both from one look at the run, as the layouts of most leaves ask.
bool LzLayoutEngineAllows(const TLzNodeLayoutEngine* engine, int levels);

// Installs the layout engine for the lifetime of the scope and restores the previous one.
class TLzLayoutEngineScope {
public:
    TLzLayoutEngineScope();
    ~TLzLayoutEngineScope();
    TLzLayoutEngineScope(const TLzLayoutEngineScope&) = delete;
    TLzLayoutEngineScope& operator=(const TLzLayoutEngineScope&) = delete;

private:
    TLzNodeLayoutEngine* FPrevious;
};
