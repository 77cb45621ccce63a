// Build-time tool: fills a grammar template with the token declarations and word classes
// of a dialect, read from the same .def files the C++ code includes.
//
//   lz_tokgen <template.y> <output.y> <file.def>...
//
// Lines of the template that are exactly one of these markers are replaced:
//   /* @TOKENS@ */        one "%token NAME code" line per LZ_TOKEN, LZ_KEYWORD and LZ_SYSVAR row
//                         (keywords are named RW_<word>; a dialect's token row with the code of a
//                         shared TC_ row replaces that row)
//   /* @NONRESERVED@ */   "RW_A | RW_B | ..." over the keywords whose class bit 1 is set
//   /* @SYSVARS@ */       "SV_A | SV_B | ..." over the system variables of their own code
// Every other line is copied unchanged. The output is only rewritten when it changes.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Row {
  std::string name;
  int code = 0;
  int classes = 0;
};

std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// Parses "MACRO(a, b, ...)" into its arguments; false for any other line.
bool ParseCall(const std::string& line, const std::string& macro, std::vector<std::string>& args) {
  const std::string t = Trim(line);
  if (t.rfind(macro + "(", 0) != 0 || t.back() != ')') return false;
  args.clear();
  std::stringstream in(t.substr(macro.size() + 1, t.size() - macro.size() - 2));
  std::string item;
  while (std::getline(in, item, ',')) args.push_back(Trim(item));
  return true;
}

bool ReadDef(const std::string& path, std::vector<Row>& rows) {
  std::ifstream in(path);
  if (!in) {
    std::cerr << "lz_tokgen: cannot read " << path << "\n";
    return false;
  }
  std::string line;
  std::vector<std::string> a;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    try {
      if (ParseCall(line, "LZ_TOKEN", a) && a.size() == 2) {
        // A dialect may give a shared code its scanner never produces a meaning of its own:
        // the later row takes the earlier one's place, so the grammar has one terminal per code.
        const int code = std::stoi(a[1]);
        bool replaced = false;
        for (Row& r : rows)
          if (r.code == code && r.name.rfind("TC_", 0) == 0) {
            r.name = a[0];
            replaced = true;
          }
        if (!replaced) rows.push_back({a[0], code, 0});
      } else if (ParseCall(line, "LZ_KEYWORD", a) && a.size() == 4) {
        rows.push_back({"RW_" + a[0], std::stoi(a[1]), std::stoi(a[3])});
      } else if (ParseCall(line, "LZ_SYSVAR", a) && a.size() == 2) {
        // A system variable may share its code with a keyword: one terminal for both.
        const int code = std::stoi(a[1]);
        bool known = false;
        for (const Row& r : rows) known = known || r.code == code;
        if (!known) rows.push_back({"SV_" + a[0], code, 0});
      } else if (Trim(line).rfind("LZ_", 0) == 0) {
        std::cerr << path << ":" << lineNo << ": unreadable row\n";
        return false;
      }
    } catch (const std::exception&) {
      std::cerr << path << ":" << lineNo << ": bad number\n";
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: lz_tokgen <template.y> <output.y> <file.def>...\n";
    return 2;
  }
  std::vector<Row> rows;
  for (int i = 3; i < argc; ++i)
    if (!ReadDef(argv[i], rows)) return 1;

  std::ifstream tpl(argv[1]);
  if (!tpl) {
    std::cerr << "lz_tokgen: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::ostringstream out;
  std::string line;
  while (std::getline(tpl, line)) {
    const std::string t = Trim(line);
    if (t == "/* @TOKENS@ */") {
      for (const Row& r : rows) out << "%token " << r.name << ' ' << r.code << '\n';
    } else if (t == "/* @SYSVARS@ */") {
      bool first = true;
      for (const Row& r : rows) {
        if (r.name.rfind("SV_", 0) != 0) continue;
        out << (first ? "    " : "  | ") << r.name << '\n';
        first = false;
      }
    } else if (t == "/* @NONRESERVED@ */") {
      bool first = true;
      for (const Row& r : rows) {
        if (!(r.classes & 1)) continue;
        out << (first ? "    " : "  | ") << r.name << '\n';
        first = false;
      }
    } else {
      out << line << '\n';
    }
  }
  const std::string text = out.str();
  {
    std::ifstream old(argv[2], std::ios::binary);
    std::stringstream buf;
    buf << old.rdbuf();
    if (old && buf.str() == text) return 0;
  }
  std::ofstream o(argv[2], std::ios::binary | std::ios::trunc);
  o << text;
  if (!o) {
    std::cerr << "lz_tokgen: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
