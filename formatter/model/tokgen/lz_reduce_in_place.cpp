// Build-time tool, run on a bison parser right after bison: a reduction builds its value in the
// stack slot it ends in (ReduceInPlace.h), the parser passes through the states whose only
// move is a one-symbol rule without an action (PassThroughStates.h), and a push reads its
// token's value where the caller holds it (PushedValue.h).
//
//   lz_reduce_in_place <parser.cpp>
//
// A text the step does not know stops the build with a message.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "PassThroughStates.h"
#include "PushedValue.h"
#include "ReduceInPlace.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: lz_reduce_in_place <parser.cpp>\n";
        return 2;
    }
    const std::string path = argv[1];
    std::ostringstream all;
    {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            std::cerr << path << ": cannot read\n";
            return 1;
        }
        all << in.rdbuf();
    }
    const std::string text = all.str();
    const TLzReduceInPlaceResult result = LzReduceInPlace(text);
    if (!result.ok) {
        std::cerr << path << ": " << result.error << "\n";
        return 1;
    }
    const TLzPassThroughResult passing = LzPassThroughStates(result.text);
    if (!passing.ok) {
        std::cerr << path << ": " << passing.error << "\n";
        return 1;
    }
    const TLzPushedValueResult reading = LzReadPushedValue(passing.text);
    if (!reading.ok) {
        std::cerr << path << ": " << reading.error << "\n";
        return 1;
    }
    if (reading.text == text)
        return 0;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out || !(out << reading.text)) {
        std::cerr << path << ": cannot write\n";
        return 1;
    }
    return 0;
}
