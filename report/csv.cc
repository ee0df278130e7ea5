#include "report/csv.h"

#include <charconv>

#include "recio/fatal.h"
#include "report/results.h"

namespace pilefoot {

const char CsvWriter::kHeader[] =
    "seq,problem,table,row,pile,column,group,quantity,value,load_group,ll_case,"
    "wl_case,message\r\n";

CsvWriter::CsvWriter(std::FILE* file, std::string name)
    : file_(file), name_(std::move(name)), out_(kHeader) {}

void CsvWriter::field(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
    out_ += text;
  } else {
    out_ += '"';
    for (char c : text) {
      if (c == '"') out_ += '"';
      out_ += c;
    }
    out_ += '"';
  }
  out_ += ',';
}

void CsvWriter::field(int v) {
  out_ += std::to_string(v);
  out_ += ',';
}

void CsvWriter::field(float v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  out_.append(buf, r.ptr);
  out_ += ',';
}

void CsvWriter::begin_row(const Model& m) {
  field(problem_);
  std::string_view probno = view(m.PROBNO);
  while (!probno.empty() && probno.back() == ' ') probno.remove_suffix(1);
  while (!probno.empty() && probno.front() == ' ') probno.remove_prefix(1);
  field(probno);
}

void CsvWriter::analysed(const Model& m) {
  ++problem_;
  for (int i = 1; i <= m.NROW; ++i) {
    for (int j = 1; j <= m.NPILE[i]; ++j) {
      const struct {
        const char* name;
        float value;
        int code;
      } loads[] = {{"max_load", m.PMAX[i][j], m.KMAX[i][j]},
                   {"min_load", m.PMIN[i][j], m.KMIN[i][j]}};
      for (const auto& q : loads) {
        const DecodedCase c = decode_case(q.code);
        begin_row(m);
        field("pile"), field(i), field(j), field(""), field("");
        field(q.name), field(q.value), field(c.group), field(c.set), field(c.kase);
        out_ += "\r\n";
      }
    }
  }
  static const char* const kQuantities[] = {"max_moment", "min_moment", "left_shear",
                                            "right_shear"};
  for (int i = 1; i <= m.NROW; ++i) {
    for (int g = 1; g <= kGroups; ++g) {
      const float v[] = {m.RMMAX[g][i], m.RMMIN[g][i], m.RVLMAX[g][i], m.RVRMAX[g][i]};
      for (int q = 0; q < 4; ++q) {
        begin_row(m);
        field("row"), field(i), field(""), field(""), field(g);
        field(kQuantities[q]), field(v[q]), field(""), field(""), field("");
        out_ += "\r\n";
      }
    }
  }
  for (int j = 1; j <= m.NCOL; ++j) {
    for (int g = 1; g <= kGroups; ++g) {
      const float v[] = {m.CMMAX[g][j], m.CMMIN[g][j], m.CVLMAX[g][j], m.CVRMAX[g][j]};
      for (int q = 0; q < 4; ++q) {
        begin_row(m);
        field("column"), field(""), field(""), field(j), field(g);
        field(kQuantities[q]), field(v[q]), field(""), field(""), field("");
        out_ += "\r\n";
      }
    }
  }
  if (out_.size() > (1 << 16)) flush();
}

void CsvWriter::abandoned(const Model& m, std::string_view message) {
  ++problem_;
  begin_row(m);
  for (int k = 0; k < 10; ++k) field("");
  out_ += message;
  out_ += "\r\n";
  if (out_.size() > (1 << 16)) flush();
}

void CsvWriter::flush() {
  if (out_.empty()) return;
  const bool ok = std::fwrite(out_.data(), 1, out_.size(), file_) == out_.size() &&
                  std::fflush(file_) == 0;
  out_.clear();
  if (!ok) throw record_error(kWriteError, kUnit, name_);
}

}  // namespace pilefoot
