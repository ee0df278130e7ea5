#include "model/field_docs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace pilefoot {
namespace {

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

const std::string kBegin = "<!-- fields: ", kEnd = "<!-- end of fields -->";

// Every table of the docs that lists keys or card columns is the field
// table's: a key or a field missing from the docs, or one the program does
// not have, fails.  PILEFOOT_UPDATE_DOCS=1 writes them anew.
TEST(FieldDocs, TheDocsTablesAreTheFieldTables) {
  std::map<std::string, std::string> docs;
  for (const DocTable& t : doc_tables()) {
    const std::string path = std::string(PILEFOOT_SOURCE_DIR) + "/" + t.doc;
    if (!docs.count(path)) docs[path] = read_file(path);
    std::string& text = docs[path];
    const std::string marker = kBegin + t.name + " -->\n";
    const std::size_t begin = text.find(marker);
    ASSERT_NE(begin, std::string::npos) << t.doc << " has no table " << t.name << ":\n"
                                        << marker << t.text << kEnd;
    const std::size_t body = begin + marker.size(), end = text.find(kEnd, body);
    ASSERT_NE(end, std::string::npos) << t.doc << ": " << t.name;
    if (std::getenv("PILEFOOT_UPDATE_DOCS")) {
      text.replace(body, end - body, t.text);
      continue;
    }
    EXPECT_EQ(text.substr(body, end - body), t.text) << t.doc << ": " << t.name;
  }
  if (std::getenv("PILEFOOT_UPDATE_DOCS"))
    for (const auto& [path, text] : docs) std::ofstream(path, std::ios::binary) << text;
}

}  // namespace
}  // namespace pilefoot
