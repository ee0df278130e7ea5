#include "report/csv.h"


#include "report/page.h"
#include "report/results.h"

namespace pilefoot {

const char CsvWriter::kHeader[] =
    "seq,problem,table,row,pile,column,group,quantity,value,load_group,ll_case,"
    "wl_case,message,unit\r\n";

CsvWriter::CsvWriter(std::FILE* stream, std::string name)
    : file_(kUnit, stream, std::move(name)) {
  file_.text() = kHeader;
}

CsvWriter::CsvWriter(std::string name) : file_(kUnit, std::move(name)) { file_.text() = kHeader; }

void CsvWriter::field(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
    file_.text() += text;
  } else {
    file_.text() += '"';
    for (char c : text) {
      if (c == '"') file_.text() += '"';
      file_.text() += c;
    }
    file_.text() += '"';
  }
  file_.text() += ',';
}

void CsvWriter::field(int v) {
  file_.text() += std::to_string(v);
  file_.text() += ',';
}

void CsvWriter::field(float v) {
  file_.text() += shortest(v);
  file_.text() += ',';
}

void CsvWriter::begin_row(const Problem& p) {
  field(problem_);
  field(trim_blanks(view(p.PROBNO)));
}

/// The twelve rows of one section: four quantities of each group.
void CsvWriter::section_rows(const Problem& p, const char* table, int row, int column,
                             const SectionEnvelope* by_group) {
  static const char* const kQuantities[] = {"max_moment", "min_moment", "left_shear",
                                            "right_shear"};
  for (int g = 1; g <= kGroups; ++g) {
    const SectionEnvelope& s = by_group[g];
    const float v[] = {s.MMAX, s.MMIN, s.VLMAX, s.VRMAX};
    const Quantity kind[] = {Quantity::kMoment, Quantity::kMoment, Quantity::kForce,
                             Quantity::kForce};
    const int code[] = {s.KMMAX, s.KMMIN, s.KVLMAX, s.KVRMAX};
    for (int q = 0; q < 4; ++q) {
      const DecodedCase c = decode_case(code[q]);
      begin_row(p);
      field(table);
      if (row)
        field(row);
      else
        field("");
      field("");
      if (column)
        field(column);
      else
        field("");
      field(g);
      field(kQuantities[q]);
      field(from_deck_units(v[q], units_, kind[q]));
      field(c.group);
      field(c.set);
      field(c.kase);
      field("");
      file_.text() += unit_name(units_, kind[q]);
      end_row();
    }
  }
}

void CsvWriter::analysed(const Problem& p, const Envelopes& e) {
  ++problem_;
  const PileEnvelope& pe = e.piles;
  for (int i = 1; i <= p.NROW; ++i) {
    for (int j = 1; j <= p.NPILE[i]; ++j) {
      const struct {
        const char* name;
        float value;
        int code;
      } loads[] = {{"max_load", pe.PMAX[i][j], pe.KMAX[i][j]},
                   {"min_load", pe.PMIN[i][j], pe.KMIN[i][j]}};
      for (const auto& q : loads) {
        const DecodedCase c = decode_case(q.code);
        begin_row(p);
        field("pile");
        field(i);
        field(j);
        field("");
        field("");
        field(q.name);
        field(from_deck_units(q.value, units_, Quantity::kForce));
        field(c.group);
        field(c.set);
        field(c.kase);
        field("");
        file_.text() += unit_name(units_, Quantity::kForce);
        end_row();
      }
    }
  }
  // Rows and columns by group, as one table each.
  SectionEnvelope by_group[kGroups + 1];
  for (int i = 1; i <= p.NROW; ++i) {
    for (int g = 1; g <= kGroups; ++g) by_group[g] = e.sections.row[g][i];
    section_rows(p, "row", i, 0, by_group);
  }
  for (int j = 1; j <= p.NCOL; ++j) {
    for (int g = 1; g <= kGroups; ++g) by_group[g] = e.sections.col[g][j];
    section_rows(p, "column", 0, j, by_group);
  }
  file_.flush_if_full();
}

void CsvWriter::abandoned(const Problem& p, Outcome why) {
  ++problem_;
  begin_row(p);
  for (int k = 0; k < 10; ++k) field("");
  field(message_text(why));
  end_row();
  file_.flush_if_full();
}

}  // namespace pilefoot
