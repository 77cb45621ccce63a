// What the text steps of lz_reduce_in_place share: each gives back the adjusted parser or the
// reason it refuses the text, and gives a parser it already adjusted back as it is (its mark is
// in the text), so running the tool twice changes nothing.
#pragma once

#include <string>

// Refuses the text: no adjusted parser, only the reason.
template <class Result>
Result& LzStepRefused(Result& result, const std::string& why)
{
    result.ok = false;
    result.text.clear();
    result.error = why;
    return result;
}

// True (with the text given back as it is) when the step's mark is already in the text.
template <class Result>
bool LzStepDoneAlready(const std::string& text, const std::string& mark, Result& result)
{
    if (text.find(mark) == std::string::npos)
        return false;
    result.ok = true;
    result.text = text;
    return true;
}
