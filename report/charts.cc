#include "report/charts.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>

#include "analysis/diagrams.h"
#include "recio/encode.h"
#include "report/labels.h"
#include "report/values.h"

namespace pilefoot {
namespace {

constexpr double kWidth = 800, kHeight = 300;
constexpr double kLeft = 90, kRight = 20, kTop = 34, kBottom = 66;
constexpr int kFewSets = 5;  // sets one drawing holds

bool finite(double v) { return std::isfinite(v); }

// Ten colours apart from one another on screen and in print, none pale.
const char* const kColours[] = {"#0072b2", "#d55e00", "#009e73", "#cc79a7", "#e69f00",
                                "#56b4e9", "#000000", "#8c510a", "#7f7f7f", "#9e9a00"};

/// One line (or the points) of a chart: a curve's largest or smallest.
struct Series {
  Series(int c, int g, const char* k, int p) : colour(c), group(g), kind(k), pick(p) {}
  int colour = 1;
  int group = 0;     ///< the set it draws, 0 for an envelope of several
  const char* kind;  ///< "max" or "min", "left" or "right"
  int pick = 1;      ///< how envelopes combine it: +1 the largest, -1 the smallest
  std::vector<double> x, y;
  bool line = true, points = true;
};

/// A pile row or a column along the footing, in the deck's coordinates.
struct Station {
  double x;
  int row = 0, col = 0;
};

std::vector<Station> stations(const Problem& p) {
  std::vector<Station> s;
  for (int i = 1; i <= p.NROW; ++i)
    if (finite(p.XROW[i])) s.push_back({p.XROW[i], i, 0});
  for (int j = 1; j <= std::min(p.NCOL, kMaxCols); ++j)
    if (finite(p.XCOL[j])) s.push_back({p.XCOL[j], 0, j});
  std::stable_sort(s.begin(), s.end(),
                   [](const Station& a, const Station& b) { return a.x < b.x; });
  return s;
}

const SectionEnvelope& at_station(const LoadSet& e, const Station& s) {
  return s.row ? e.row[s.row] : e.col[s.col];
}

/// A set's lines and points: the moment's, the shear's.
struct SetSeries {
  std::vector<Series> moment, shear;
  bool ran = false;
};

/// The report's values of set g at its sections, as points.
void section_points(const LoadSet& e, int g, const std::vector<Station>& at, SetSeries& out) {
  Series mx{g, g, "max", 1}, mn{g, g, "min", -1}, vl{g, g, "left", 0}, vr{g, g, "right", 0};
  for (const Station& s : at) {
    const SectionEnvelope& v = at_station(e, s);
    out.ran = out.ran || v.KMMAX || v.KMMIN || v.KVLMAX || v.KVRMAX;
    for (Series* k : {&mx, &mn, &vl, &vr}) k->x.push_back(s.x);
    mx.y.push_back(v.MMAX), mn.y.push_back(v.MMIN);
    vl.y.push_back(v.VLMAX), vr.y.push_back(v.VRMAX);
  }
  out.moment = {mx, mn};
  out.shear = {vl, vr};
}

/// Set g along the footing, as the page's diagrams computed it: the moment
/// as the curve it is, the shear in steps, the report's values at its
/// sections.
void computed_lines(const LoadSet& e, int g, const Diagrams& along, SetSeries& out) {
  const DiagramEnvelope& d = along.by_set[g];
  Series m_hi{g, g, "max", 1}, m_lo{g, g, "min", -1}, v_hi{g, g, "left", 1},
      v_lo{g, g, "right", -1};
  for (Series* s : {&m_hi, &m_lo, &v_hi, &v_lo}) s->points = false;
  for (std::size_t k = 0; k < along.X.size(); ++k) {
    const double x = along.X[k];
    double MMAX = d.MMAX[k], MMIN = d.MMIN[k];
    double VLMAX = d.VLMAX[k], VLMIN = d.VLMIN[k], VRMAX = d.VRMAX[k], VRMIN = d.VRMIN[k];
    const int row = along.row[k], col = along.col[k];
    if (row || col) {
      const SectionEnvelope& v = row ? e.row[row] : e.col[col];
      MMAX = v.MMAX, MMIN = v.MMIN;
      (v.VLMAX >= 0 ? VLMAX : VLMIN) = v.VLMAX;
      (v.VRMAX >= 0 ? VRMAX : VRMIN) = v.VRMAX;
    }
    m_hi.x.push_back(x), m_hi.y.push_back(MMAX);
    m_lo.x.push_back(x), m_lo.y.push_back(MMIN);
    // A step at every point: just left, then just right.
    v_hi.x.insert(v_hi.x.end(), {x, x}), v_hi.y.insert(v_hi.y.end(), {VLMAX, VRMAX});
    v_lo.x.insert(v_lo.x.end(), {x, x}), v_lo.y.insert(v_lo.y.end(), {VLMIN, VRMIN});
  }
  for (Series& s : out.moment) s.line = false;
  for (Series& s : out.shear) s.line = false;
  out.moment.insert(out.moment.begin(), {m_hi, m_lo});
  out.shear.insert(out.shear.begin(), {v_hi, v_lo});
}

SetSeries set_series(const Problem& p, const std::vector<LoadSet>& sets, int g,
                     const Diagrams* along) {
  SetSeries out;
  section_points(sets[g - 1], g, stations(p), out);
  if (out.ran && along && g < static_cast<int>(along->by_set.size()) && along->by_set[g].ran)
    computed_lines(sets[g - 1], g, *along, out);
  return out;
}

/// The envelope of several sets' lines: point by point the largest of the
/// largest, the smallest of the smallest (of magnitude, for the report's
/// shears); no points of its own.
std::vector<Series> envelope(const std::vector<const std::vector<Series>*>& of, int colour) {
  std::vector<Series> out;
  if (of.empty()) return out;
  for (std::size_t k = 0; k < of[0]->size(); ++k) {
    Series e = (*of[0])[k];
    e.colour = colour, e.group = 0, e.points = false, e.line = true;
    for (std::size_t s = 1; s < of.size(); ++s) {
      if (k >= of[s]->size() || (*of[s])[k].y.size() != e.y.size()) continue;
      for (std::size_t n = 0; n < e.y.size(); ++n) {
        const double v = (*of[s])[k].y[n];
        if (!finite(v)) continue;
        const double w = e.y[n];
        if (!finite(w) || (e.pick > 0 ? v > w : e.pick < 0 ? v < w : std::fabs(v) > std::fabs(w)))
          e.y[n] = v;
      }
    }
    out.push_back(std::move(e));
  }
  return out;
}

/// A design section on a chart: where it is, its name, each curve's values.
struct DesignMark {
  double x;
  std::string label;  ///< "C2-left-face"
  struct Value {
    int colour, group;
    double v;
  };
  std::vector<Value> values;
};

/// The y range of a chart and its step.
struct Frame {
  double x0 = 0, x1 = 0, y0 = 0, y1 = 0, ystep = 1;
  double pw = kWidth - kLeft - kRight, ph = kHeight - kTop - kBottom;
  double X(double x) const { return kLeft + (x - x0) / (x1 - x0) * pw; }
  double Y(double y) const { return kTop + (y1 - y) / (y1 - y0) * ph; }
};

/// A step of 1, 2 or 5 times a power of ten giving about `count` ticks.
double nice_step(double span, int count) {
  if (!(span > 0) || !finite(span)) return 1;
  const double raw = span / count;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (raw <= m * power) return m * power;
  return 10 * power;
}

/// A tick's text: the places its step needs, never a sum's noise.
std::string tick_text(double v, double step) {
  const int places = std::clamp(static_cast<int>(-std::floor(std::log10(step) + 1e-9)), 0, 6);
  return value_text(static_cast<float>(v), places);
}

Frame frame_of(double fx0, double fx1, const std::vector<Station>& at,
               const std::vector<Series>& series, const std::vector<DesignMark>& design) {
  Frame f;
  f.x0 = finite(fx0) ? fx0 : 0, f.x1 = finite(fx1) ? fx1 : 0;
  const auto x = [&](double v) {
    if (finite(v)) f.x0 = std::min(f.x0, v), f.x1 = std::max(f.x1, v);
  };
  const auto y = [&](double v) {
    if (finite(v)) f.y0 = std::min(f.y0, v), f.y1 = std::max(f.y1, v);
  };
  for (const Station& s : at) x(s.x);
  for (const DesignMark& d : design) {
    x(d.x);
    for (const auto& v : d.values) y(v.v);
  }
  for (const Series& s : series) {
    for (double v : s.y) y(v);
    for (double v : s.x) x(v);
  }
  if (f.y1 - f.y0 <= 0) f.y0 -= 1, f.y1 += 1;
  f.ystep = nice_step(f.y1 - f.y0, 5);
  f.y0 = std::floor(f.y0 / f.ystep) * f.ystep;
  f.y1 = std::ceil(f.y1 / f.ystep) * f.ystep;
  if (f.x1 - f.x0 <= 0) f.x1 = f.x0 + 1;
  return f;
}

void hline(Markup& m, const char* cls, const Frame& f, double v) {
  const std::string y = coordinate(f.Y(v));
  m.empty("line", {{"class", cls},
                   {"x1", coordinate(kLeft)},
                   {"x2", coordinate(kLeft + f.pw)},
                   {"y1", y},
                   {"y2", y}});
}

void vline(Markup& m, const char* cls, const Frame& f, double x) {
  const std::string s = coordinate(f.X(x));
  m.empty("line", {{"class", cls},
                   {"x1", s},
                   {"x2", s},
                   {"y1", coordinate(kTop)},
                   {"y2", coordinate(kTop + f.ph)}});
}

bool label(Markup& m, Placer& placer, const std::string& text, const char* cls, double x, double y,
           double size = 11, Anchor a = Anchor::kMiddle) {
  if (!placer.take(text_box(text, size, x, y, a))) return false;
  const char* anchor = a == Anchor::kStart ? "start" : a == Anchor::kMiddle ? "middle" : "end";
  m.element("text", text,
            {{"class", cls}, {"x", coordinate(x)}, {"y", coordinate(y)}, {"text-anchor", anchor}});
  return true;
}

/// The axes, their ticks, the zero line, the footing's ends.
void axes(Markup& m, const Frame& f, double fx0, double fx1, const ChartUnits& u, Placer& top) {
  m.empty("rect", {{"class", "axes"},
                   {"x", coordinate(kLeft)},
                   {"y", coordinate(kTop)},
                   {"width", coordinate(f.pw)},
                   {"height", coordinate(f.ph)}});
  // Ticks counted, not stepped: a step too small for the values' magnitude
  // would leave them where they are.
  const double yticks = std::min(std::floor((f.y1 - f.y0) / f.ystep + 0.5), 50.0);
  for (int t = 0; t <= yticks; ++t) {
    const double v = f.y0 + t * f.ystep;
    hline(m, "grid", f, v);
    m.element("text", tick_text(v, f.ystep),
              {{"class", "tick-y"}, {"x", coordinate(kLeft - 6)}, {"y", coordinate(f.Y(v) + 4)}});
  }
  const double xstep = nice_step(f.x1 - f.x0, 8);
  const double xfirst = std::ceil(f.x0 / xstep) * xstep;
  const double xticks = std::min(std::floor((f.x1 - xfirst) / xstep + 1e-9), 50.0);
  for (int t = 0; t <= xticks; ++t) {
    const double v = xfirst + t * xstep;
    m.element(
        "text", tick_text(v, xstep),
        {{"class", "tick-x"}, {"x", coordinate(f.X(v))}, {"y", coordinate(kTop + f.ph + 44)}});
  }
  m.element(
      "text", "x (" + u.length + "), in the deck's coordinates as the tables give it",
      {{"class", "axis-label"}, {"x", coordinate(kLeft + f.pw)}, {"y", coordinate(kHeight - 4)}});
  if (f.y0 <= 0 && f.y1 >= 0) hline(m, "zero", f, 0);
  for (double x : {fx0, fx1}) {
    if (!finite(x)) continue;
    vline(m, "footing-end", f, x);
    // Inside the ends, so that neither runs over the values' axis.
    label(m, top, x == fx0 ? "left end" : "right end", "end-label", f.X(x) + (x == fx0 ? 2 : -2),
          kTop - 4, 10, x == fx0 ? Anchor::kStart : Anchor::kEnd);
  }
}

/// The rows and the columns under the axes, each on its own line, a name
/// that would cover another left out; how many were.
int station_labels(Markup& m, const Frame& f, const std::vector<Station>& at) {
  Placer below;
  int left_out = 0;
  for (const Station& s : at) {
    vline(m, "section", f, s.x);
    const std::string name = s.row ? "R" + std::to_string(s.row) : "C" + std::to_string(s.col);
    const double y = kTop + f.ph + (s.row ? 14 : 28);
    if (!label(m, below, name, s.row ? "section-label row" : "section-label column", f.X(s.x), y))
      ++left_out;
  }
  return left_out;
}

/// The design sections: a line, "face" or "d" above the axes where it has
/// room (the whole name on hover), and each curve's values as squares.
void design_marks(Markup& m, const Frame& f, const std::vector<DesignMark>& design, Placer& top) {
  for (const DesignMark& d : design) {
    if (!finite(d.x)) continue;
    m.open("g", {{"class", "design-section"}, {"data-section", d.label}});
    m.element("title", "design section " + d.label);
    vline(m, "design-line", f, d.x);
    label(m, top, d.label.find("-d") != std::string::npos ? "d" : "face", "design-label", f.X(d.x),
          kTop - 4, 9);
    for (const auto& v : d.values)
      if (finite(v.v))
        m.empty("rect", {{"class", "design-point"},
                         {"x", coordinate(f.X(d.x) - 3)},
                         {"y", coordinate(f.Y(v.v) - 3)},
                         {"width", "6"},
                         {"height", "6"},
                         {"fill", set_colour(v.colour)},
                         {"data-group", std::to_string(v.group)},
                         {"data-value", shortest(static_cast<float>(v.v))}});
    m.close("g");
  }
}

/// A coordinate of a path, its trailing zeros dropped: the paths are most
/// of a page's bytes.
std::string compact(double v) {
  std::string c = coordinate(v);
  if (c.find('.') == std::string::npos) return c;
  while (c.back() == '0') c.pop_back();
  if (c.back() == '.') c.pop_back();
  return c == "-0" ? "0" : c;
}

void series_line(Markup& m, const Frame& f, const Series& s) {
  std::string d;
  bool pen = false;
  for (std::size_t k = 0; k < s.y.size() && k < s.x.size(); ++k) {
    if (!finite(s.y[k]) || !finite(s.x[k])) {
      pen = false;
      continue;
    }
    // A point after a point is a line to it: no L needed.
    d += pen ? " " : (d.empty() ? "M" : " M");
    d += compact(f.X(s.x[k])) + "," + compact(f.Y(s.y[k]));
    pen = true;
  }
  const bool second = std::string_view(s.kind) == "min" || std::string_view(s.kind) == "right";
  const std::string name =
      s.group ? "g" + std::to_string(s.group) : "ls" + std::to_string(s.colour);
  m.empty("path", {{"class", "line " + name + " " + s.kind},
                   {"d", d.empty() ? "M0,0" : d},
                   {"stroke", set_colour(s.colour)},
                   {"stroke-dasharray", second ? "6 4" : "none"},
                   {"data-group", std::to_string(s.group)}});
}

void series_points(Markup& m, const Frame& f, const Series& s) {
  for (std::size_t k = 0; k < s.y.size() && k < s.x.size(); ++k)
    if (finite(s.y[k]) && finite(s.x[k]))
      m.empty("circle", {{"class", "point"},
                         {"cx", compact(f.X(s.x[k]))},
                         {"cy", compact(f.Y(s.y[k]))},
                         {"fill", set_colour(s.colour)},
                         {"data-group", std::to_string(s.group)},
                         {"data-kind", s.kind},
                         {"data-value", shortest(static_cast<float>(s.y[k]))}});
}

struct ChartText {
  std::string title;
  const char* quantity;  ///< "moment" or "shear"
};

/// One chart; how many of its labels found no room.
int chart(Markup& m, const Problem& p, const ChartText& text, const std::vector<Series>& series,
          const std::vector<DesignMark>& design, const ChartUnits& u) {
  const std::vector<Station> at = stations(p);
  const double fx0 = -double(p.XOFF), fx1 = double(p.FLEN) - p.XOFF;
  const Frame f = frame_of(fx0, fx1, at, series, design);
  m.open("svg", {{"class", std::string("diagram ") + text.quantity},
                 {"viewBox", "0 0 " + coordinate(kWidth) + " " + coordinate(kHeight)},
                 {"role", "img"},
                 {"aria-label", text.title}});
  m.element("title", text.title);
  m.element("text", text.title, {{"class", "chart-title"}, {"x", coordinate(kLeft)}, {"y", "14"}});
  Placer top;
  axes(m, f, fx0, fx1, u, top);
  const int left_out = station_labels(m, f, at);
  design_marks(m, f, design, top);
  for (const Series& s : series)
    if (s.line) series_line(m, f, s);
  for (const Series& s : series)
    if (s.points) series_points(m, f, s);
  m.close("svg");
  return left_out;
}

/// The design sections' values of a curve: each set's, or the envelope's.
void design_values(const DesignEnvelopes& design, const Drawing::Curve& c, std::size_t k,
                   DesignMark& moment, DesignMark& shear) {
  const int group = c.sets.size() == 1 ? c.sets[0] : 0;
  double hi = NAN, lo = NAN, vhi = NAN, vlo = NAN;
  for (int g : c.sets) {
    if (g >= static_cast<int>(design.by_set.size()) || k >= design.by_set[g].size()) continue;
    const SectionEnvelope& v = design.by_set[g][k];
    if (v.KMMAX && !(v.MMAX <= hi)) hi = v.MMAX;
    if (v.KMMIN && !(v.MMIN >= lo)) lo = v.MMIN;
    for (auto [code, value] : {std::pair{v.KVLMAX, v.VLMAX}, std::pair{v.KVRMAX, v.VRMAX}}) {
      if (!code) continue;
      if (!(value <= vhi)) vhi = value;
      if (!(value >= vlo)) vlo = value;
    }
  }
  for (double v : {hi, lo})
    if (finite(v)) moment.values.push_back({c.colour, group, v});
  for (double v : {vhi, vlo})
    if (finite(v) && (shear.values.empty() || v != shear.values.back().v))
      shear.values.push_back({c.colour, group, v});
}

/// The key of a drawing's curves and line styles.
void drawing_key(Markup& m, const Drawing& d, bool along, bool design, int left_out) {
  m.open("div", {{"class", "legend-groups"}});
  for (const Drawing::Curve& c : d.curves)
    m.open("span", {{"class", "key"}, {"style", std::string("color:") + set_colour(c.colour)}})
        .raw("&#8212; ")
        .text(c.sets.size() > 1
                  ? c.name + " (envelope of " + std::to_string(c.sets.size()) + " sets)"
                  : c.name)
        .close("span");
  std::string key = along ? "solid: the largest moment or shear along the footing; dashed: the "
                            "smallest; points: the report's values at its sections"
                          : "solid: maximum moment, V LT; dashed: minimum moment, V RT";
  if (design)
    key +=
        "; squares: the design sections' values (face: a column's face; d: the effective "
        "depth beyond it)";
  if (left_out)
    key += "; " + std::to_string(left_out) +
           " names of rows or columns left out for lack of room: the tables give them";
  m.element("span", key, {{"class", "key"}});
  m.close("div");
}

/// One drawing: its key, the moment chart, the shear chart.
void drawing_svg(Markup& m, const Problem& p, const Drawing& d,
                 const std::vector<SetSeries>& by_set, const DesignEnvelopes* design,
                 const ChartUnits& u, bool along) {
  std::vector<Series> moments, shears;
  for (const Drawing::Curve& c : d.curves) {
    std::vector<const std::vector<Series>*> mo, sh;
    for (int g : c.sets)
      if (by_set[g].ran) mo.push_back(&by_set[g].moment), sh.push_back(&by_set[g].shear);
    if (mo.empty()) continue;
    const bool one = c.sets.size() == 1;
    const std::vector<Series> cm = one ? *mo[0] : envelope(mo, c.colour);
    const std::vector<Series> cs = one ? *sh[0] : envelope(sh, c.colour);
    moments.insert(moments.end(), cm.begin(), cm.end());
    shears.insert(shears.end(), cs.begin(), cs.end());
  }
  std::vector<DesignMark> dm, dv;
  if (design)
    for (std::size_t k = 0; k < design->at.size(); ++k) {
      DesignMark a{design->at[k].X, design->at[k].label, {}}, b = a;
      for (const Drawing::Curve& c : d.curves) design_values(*design, c, k, a, b);
      dm.push_back(std::move(a)), dv.push_back(std::move(b));
    }
  // The charts first, so that the key above them can say what they left out.
  std::string svg;
  Markup charts(svg);
  int left_out =
      chart(charts, p, {"Moment (" + u.moment + "; positive: tension at the bottom)", "moment"},
            moments, dm, u);
  left_out += chart(charts, p,
                    {"Shear (" + u.force + "; the forces on the left, upward positive)", "shear"},
                    shears, dv, u);
  m.open("div", {{"class", "drawing"}});
  if (!d.title.empty()) m.element("h3", d.title, {{"class", "drawing-title"}});
  drawing_key(m, d, along, design && !design->at.empty(), left_out / 2);
  m.raw(svg);
  m.close("div");
}

/// `count` items in `parts` runs of sizes that differ by one at most.
std::vector<std::pair<int, int>> runs(int count, int parts) {
  std::vector<std::pair<int, int>> out;
  for (int k = 0, first = 1; k < parts; ++k) {
    const int size = count / parts + (k < count % parts ? 1 : 0);
    out.push_back({first, first + size - 1});
    first += size;
  }
  return out;
}

}  // namespace

const char* set_colour(int k) {
  const int n = static_cast<int>(std::size(kColours));
  return kColours[((k - 1) % n + n) % n];
}

std::vector<Drawing> drawings_of(const std::vector<std::string>& names,
                                 const std::vector<std::string>& limit_states) {
  const int n = static_cast<int>(names.size());
  std::vector<Drawing> out;
  // The limit states in order, each with its sets; a set without one alone.
  std::vector<Drawing::Curve> states;
  std::map<std::string, std::size_t> index;
  for (int g = 1; g <= n; ++g) {
    const std::string& ls = g <= static_cast<int>(limit_states.size()) ? limit_states[g - 1] : "";
    if (ls.empty() || !index.count(ls)) {
      if (!ls.empty()) index[ls] = states.size();
      states.push_back({ls.empty() ? names[g - 1] : ls, {}, static_cast<int>(states.size()) + 1});
    }
    states[ls.empty() ? states.size() - 1 : index[ls]].sets.push_back(g);
  }
  const bool shared = static_cast<int>(states.size()) < n;
  if (n > kFewSets && shared) {
    Drawing all{"The envelope of each limit state", states};
    out.push_back(all);
    for (const Drawing::Curve& c : states) {
      if (c.sets.size() < 2) continue;
      Drawing one{c.name + ": its sets", {}};
      for (int g : c.sets)
        one.curves.push_back({names[g - 1], {g}, static_cast<int>(one.curves.size()) + 1});
      out.push_back(one);
    }
    return out;
  }
  const int parts = std::max(1, (n + kFewSets - 1) / kFewSets);
  for (auto [first, last] : runs(n, parts)) {
    Drawing d;
    if (parts > 1)
      d.title = "Sets " + std::to_string(first) + " to " + std::to_string(last) + " of " +
                std::to_string(n);
    for (int g = first; g <= last; ++g) d.curves.push_back({names[g - 1], {g}, g});
    out.push_back(d);
  }
  return out;
}

void diagrams_svg(Markup& m, const Problem& p, const std::vector<LoadSet>& sets,
                  const Diagrams* along, const DesignEnvelopes* design, const ChartUnits& u) {
  std::vector<std::string> names, states;
  for (const LoadSet& s : sets) names.push_back(s.name), states.push_back(limit_state_of(s));
  std::vector<SetSeries> by_set(sets.size() + 1);
  for (int g = 1; g <= static_cast<int>(sets.size()); ++g)
    by_set[g] = set_series(p, sets, g, along);
  for (const Drawing& d : drawings_of(names, states))
    drawing_svg(m, p, d, by_set, design, u, along != nullptr);
}

}  // namespace pilefoot
