// Substitution variables: the values go where the scan found each variable.
#include <string>

#include <gtest/gtest.h>

#include "OutputTestSupport.h"
#include "core/SubstitutionVars.h"

// Runs the substitution process over short SQL texts and checks both what the scan lists and how
// the text reads afterwards. Each case sets the text, installs a handler that gives the listed
// variables their values by position, and calls ProcessIt; the list and the rewritten text are
// read only after that. A final run without a handler shows that unset variables stay as written.
TEST(SubstitutionVars, ValuesReplaceTheOccurrencesTheScanFound)
{
    struct Case {
        const char* name;
        const char16_t* text;
        std::vector<std::u16string> values;  // per entry in text order; "" leaves the value empty
        const char* names;
        const char* result;
    };
    // In &v10y the name stops before the 0, so &v1 becomes V and 0y stays. An empty value still
    // leaves one space, hence three between x and y.
    const Case cases[] = {
        {"single, double and repeated", u"select &a, &&b, &a from t", {u"1", u"2", u"3"}, "&a &&b &a",
         "select 1, 2, 3 from t"},
        {"cut at zero", u"x &v10y", {u"V"}, "&v1", "x V0y"},
        {"empty value", u"x &v y", {u""}, "&v", "x   y"},
        {"lone ampersand at the end", u"a &", {u"?"}, "&", "a ?"},
        {"a shorter name before a longer one", u"&ab + &a", {u"X", u"Y"}, "&ab &a", "X + Y"},
        {"a value that holds a variable", u"&a &b", {u"&b", u"2"}, "&a &b", "&b 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSubStitutionVarProcess p;
        p.SetSqlText(c.text);
        p.SetSubstitutionVarProcessEvent([&](TSubstitutionVarList* list) {
            // Both bounds matter: a scan that finds too many or too few variables then fails on
            // the names below instead of indexing past an end.
            for (int i = 0; i < list->Count() && i < static_cast<int>(c.values.size()); ++i)
                list->SubstitutionVars(i)->SetVarValue(c.values[static_cast<std::size_t>(i)]);
        });
        p.ProcessIt();
        std::string names;
        for (int i = 0; i < p.SubstitutionVarList()->Count(); ++i)
            names += (i ? " " : "") + Utf8(p.SubstitutionVarList()->SubstitutionVars(i)->VarName());
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(Utf8(p.SqlText()), c.result);
    }
    // With no handler the variable is still listed, but its text is kept, unlike a value set to
    // empty.
    TSubStitutionVarProcess none;
    none.SetSqlText(u"&a");
    none.ProcessIt();
    EXPECT_EQ(Utf8(none.SqlText()), "&a");
    EXPECT_EQ(none.SubstitutionVarList()->Count(), 1);
}
