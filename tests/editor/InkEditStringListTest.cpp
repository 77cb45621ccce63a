/*
 * Exercises the editor's line buffer on its own, from splitting text into lines to writing it back
 * in its encoding. Splitting records the file format it finds, while joining uses a separately
 * kept line break, so the two may differ. Each line also carries an expanded length, a range value
 * and attributes, which have to stay with it through insertions, exchanges and copies. The tests
 * further check the order of events and that failed calls leave the buffer unchanged.
 */
#include "editor/InkEditStringList.h"

#include <gtest/gtest.h>

#include <QBuffer>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

TEST(InkEditStringList, SetTextStrBreakRules) {
  // A CR LF pair is one break, and so is U+2028 together with a CR LF right after it. A lone CR
  // following a complete break starts a further, empty line. A break at the end yields an empty
  // last line, whereas an empty text yields no lines at all.
  struct Case {
    const char* text;
    QStringList lines;
    TInkEditFileFormat format;
  } const cases[] = {
      {"a\r\nb", {"a", "b"}, sffDos},
      {"a\nb\n", {"a", "b", ""}, sffUnix},
      {"a\rb", {"a", "b"}, sffMac},
      {"a\u2028b", {"a", "b"}, sffUnicode},
      {"a\r\n\rb", {"a", "", "b"}, sffDos},
      {"a\u2028\r\nb", {"a", "b"}, sffUnicode},
      {"a\n\rb", {"a", "", "b"}, sffDos},  // LF then a lone CR: both seen
      {"", {}, sffDos},
      {"\n", {"", ""}, sffUnix},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TInkEditStringList list;
    // Starts from a format that most cases do not contain, so that a detected format can be told
    // from a left-over one. This call also sets the line break to CR, which the split must not
    // touch.
    list.SetFileFormat(sffMac);
    list.SetTextStr(U(c.text));
    EXPECT_EQ(list.ToStringList(), c.lines);
    EXPECT_EQ(list.FileFormat(), c.format);
    EXPECT_EQ(list.LineBreak(), QStringLiteral("\r"));  // the break in use stays
  }
}

TEST(InkEditStringList, GetTextStrDropsOneTrailingBreak) {
  TInkEditStringList list;
  list.AddStrings(QStringList{"a", "b", ""});
  // Three lines are joined by two breaks. The empty last line is what makes the text end in a
  // break.
  EXPECT_EQ(list.GetTextStr(), QStringLiteral("a\r\nb\r\n"));
  list.Clear();
  list.Add(QString());
  EXPECT_EQ(list.GetTextStr(), QString());
  for (const char* t : {"x\r\ny", "x\r\n\r\ny\r\n", ""}) {
    list.SetTextStr(U(t));
    EXPECT_EQ(list.GetTextStr(), U(t));
  }
  // Setting the format explicitly does change the break used for joining, so text split at CR LF
  // comes back with LF.
  list.SetFileFormat(sffUnix);
  list.SetTextStr(QStringLiteral("p\r\nq"));
  EXPECT_EQ(list.GetTextStr(), QStringLiteral("p\nq"));
}

TEST(InkEditStringList, PutAppendsAtCountAndChecksIndexes) {
  TInkEditStringList list;
  // An index equal to Count appends, so an empty list can be filled by Put alone. One past that,
  // such as 3 with two lines, is an error.
  list.Put(0, "first");
  list.Put(1, "second");
  EXPECT_EQ(list.ToStringList(), (QStringList{"first", "second"}));
  try {
    list.Put(3, "x");
    FAIL() << "no error";
  } catch (const EInkEditStringList& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Invalid stringlist index 3"));
  }
  EXPECT_THROW(list.Insert(-1, "x"), EInkEditStringList);
  EXPECT_THROW(list.Delete(2), EInkEditStringList);
  EXPECT_THROW(list.Exchange(0, 2), EInkEditStringList);
  EXPECT_THROW(list.PutRange(2, 0), EInkEditStringList);
  EXPECT_THROW(list.InsertLines(3, 1), EInkEditStringList);
  EXPECT_EQ(list.Count(), 2);
  // Reading outside the list is tolerated, unlike writing: it gives an empty string, null or 0.
  EXPECT_EQ(list.Get(-1), QString());
  EXPECT_EQ(list.Get(2), QString());
  EXPECT_EQ(list.GetAttributes(2), nullptr);
  EXPECT_EQ(list.GetAttributes(-1), nullptr);
  EXPECT_EQ(list.GetExpandedStringLength(7), 0);
  EXPECT_EQ(list.UpdateCount(), 0);  // the failed calls left no update open
  // One is less than the two lines held. This error has a different class from the index errors
  // above.
  EXPECT_THROW(list.SetCapacity(1), EListError);
}

TEST(InkEditStringList, EventsFireInOrder) {
  TInkEditStringList list;
  QStringList log;
  // Builds a handler that logs its name, index and count. The name is captured as a pointer, which
  // is fine for the string literals passed in.
  auto rec = [&log](const char* name) {
    return [&log, name](TInkEditStringList*, int i, int n) { log << QStringLiteral("%1 %2 %3").arg(name).arg(i).arg(n); };
  };
  list.OnChanging = [&log](TInkEditStringList*) { log << "changing"; };
  list.OnChange = [&log](TInkEditStringList*) { log << "change"; };
  list.OnInserted = rec("ins");
  list.OnBeforeInserted = rec("before-ins");
  list.OnDeleted = rec("del");
  list.OnPutted = rec("put");
  list.OnBeforePutted = rec("before-put");
  list.OnCleared = [&log](TInkEditStringList*) { log << "cleared"; };
  list.Add("a");
  list.InsertLines(0, 2);
  list.Put(1, "b");
  // Three lines are left at this point, so from index 1 only two can go, and the event reports 2
  // instead of 5.
  list.DeleteLines(1, 5);  // cut at the last line
  list.Clear();
  // The insertion event comes between changing and change, whereas those for put and delete follow
  // after change. Add, unlike InsertLines, sends no before event.
  const QStringList expected{"changing", "ins 0 1", "change",   "changing", "before-ins 0 2", "ins 0 2",
                             "change",   "before-put 1 1", "changing", "change", "put 1 1",
                             "changing", "change", "del 1 2", "changing", "cleared", "change"};
  EXPECT_EQ(log, expected);
}

TEST(InkEditStringList, ExpandedLengthsAndLongestLine) {
  TInkEditStringList list;
  list.AddStrings(QStringList{"ab", "\tx", "abcdefghij"});
  // The tab fills up to column 8 and the x makes nine.
  EXPECT_EQ(list.GetExpandedStringLength(1), 9);
  EXPECT_EQ(list.LengthOfLongestLine(), 10);
  list.InsertLines(0, 2);  // the longest line moves down and is found again
  EXPECT_EQ(list.LengthOfLongestLine(), 10);
  // Swaps the longest line from index 4 to index 0, so a remembered position has to follow.
  list.Exchange(4, 0);
  EXPECT_EQ(list.LengthOfLongestLine(), 10);
  // Lengths computed with the old tab width are no longer valid: the line with the tab now takes 4
  // + 1 = 5 columns.
  list.SetTabWidth(4);
  EXPECT_EQ(list.GetExpandedStringLength(3), 5);
  // A tab is expanded to one tab character per column it covers, not to blanks.
  EXPECT_EQ(list.GetExpandedString(3), QStringLiteral("\t\t\t\tx"));
  EXPECT_EQ(list.GetExpandedStringLength(2), 2);
  EXPECT_TRUE(list.GetFlags(2).contains(sfHasNoTabs));
  // Overwrites the longest line itself, so its old length of 10 must not be kept: three tabs of 4
  // make 12.
  list.Put(0, "\t\t\t");  // 12 columns now
  EXPECT_EQ(list.LengthOfLongestLine(), 12);
}

TEST(InkEditStringList, WideGlyphWideningCountsInTheLength) {
  // Each CJK ideograph takes two cells: one filler in front of it.
  TInkEditStringList list([](const QString& s) {
    QString r;
    for (QChar c : s) {
      if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF) r += QChar(0xE000);
      r += c;
    }
    return r;
  });
  list.Add(U("a中b"));
  // Three characters and one filler. The filler counts in the length but does not appear in the
  // expanded string.
  EXPECT_EQ(list.GetExpandedStringLength(0), 4);
  EXPECT_EQ(list.GetExpandedString(0), U("a中b"));
}

TEST(InkEditStringList, LineStatesFollowLoadEditAndSave) {
  QByteArray bytes = "one\r\ntwo\r\nthree";
  QBuffer buf(&bytes);
  ASSERT_TRUE(buf.open(QIODevice::ReadOnly));
  TInkEditStringList list;
  // Plain ASCII without a byte order mark is reported as Ansi.
  EXPECT_EQ(list.LoadFromStream(buf), TInkTextEncoding::Ansi);
  ASSERT_EQ(list.Count(), 3);
  // Loaded lines count as untouched. Put and Add go through the same buffer but mark their lines
  // as modified.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(list.GetAttributes(i)->aLineState, lsNone);
  list.Put(1, "TWO");
  list.Add("four");
  EXPECT_EQ(list.GetAttributes(1)->aLineState, lsModified);
  // Turns modified lines into lsNormal and leaves untouched ones at lsNone, so lines edited since
  // loading remain recognisable after saving.
  list.MarkSaved();
  EXPECT_EQ(list.GetAttributes(0)->aLineState, lsNone);
  EXPECT_EQ(list.GetAttributes(1)->aLineState, lsNormal);
  EXPECT_EQ(list.GetAttributes(3)->aLineState, lsNormal);
  // Copying another buffer carries the states and colours along.
  list.GetAttributes(0)->aMask.include(amForeground);
  TInkEditStringList copy;
  copy.AddStrings(list);
  EXPECT_EQ(*copy.GetAttributes(0), *list.GetAttributes(0));
  EXPECT_EQ(copy.GetAttributes(1)->aLineState, lsNormal);
}

TEST(InkEditStringList, StreamsRoundTripInTheirEncoding) {
  // Without a byte order mark the content decides: C3 A9 is valid UTF-8, while 80 and a final E9
  // are not and are read as Ansi. The UTF-16 rows pass their length explicitly, because the zero
  // bytes would otherwise end the literal.
  struct Case {
    QByteArray bytes;
    TInkTextEncoding encoding;
    QString firstLine;
  } const cases[] = {
      {QByteArray("caf\xC3\xA9\r\nx\r\n"), TInkTextEncoding::UTF8, U("café")},
      {QByteArray("\xEF\xBB\xBFok\r\n"), TInkTextEncoding::UTF8BOM, U("ok")},
      {QByteArray("\x80 caf\xE9"), TInkTextEncoding::Ansi, U("€ café")},
      {QByteArray("\xFF\xFEh\0i\0", 6), TInkTextEncoding::UTF16LE, U("hi")},
      {QByteArray("\xFE\xFF\0h\0i", 6), TInkTextEncoding::UTF16BE, U("hi")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes.toHex().toStdString());
    QByteArray in = c.bytes;
    QBuffer src(&in);
    ASSERT_TRUE(src.open(QIODevice::ReadOnly));
    TInkEditStringList list;
    ASSERT_EQ(list.LoadFromStream(src), c.encoding);
    EXPECT_EQ(list.Get(0), c.firstLine);
    QByteArray out;
    QBuffer dst(&out);
    ASSERT_TRUE(dst.open(QIODevice::WriteOnly));
    list.SaveToStream(dst, c.encoding);
    // Compares every byte, so a byte order mark has to be written again and a final line break
    // neither added nor lost.
    EXPECT_EQ(out, c.bytes);
  }
}

TEST(InkEditStringList, InsertTextSplitsLikePlainLists) {
  TInkEditStringList list;
  list.AddStrings(QStringList{"top", "bottom"});
  // Mixed breaks are accepted, and the final one adds no empty line, in contrast to SetTextStr.
  list.InsertText(1, QStringLiteral("x\r\ny\nz\n"));
  EXPECT_EQ(list.ToStringList(), (QStringList{"top", "x", "y", "z", "bottom"}));
  // Inserted lines start with a marker value instead of a real range. An index outside the list
  // gives 0, as the last check shows.
  EXPECT_EQ(list.GetRange(2), kInkRangeUnscanned);
  list.PutRange(2, 7);
  EXPECT_EQ(list.GetRange(2), 7);
  EXPECT_EQ(list.GetRange(9), 0);
}

}  // namespace
