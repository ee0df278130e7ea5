// Opens the HTML page of a run in headless Chromium and checks it as a
// reader would see it:
//   node page_test.mjs PAGE.html RESULTS.csv SCREENSHOT.png [MAX_PAGES]
// - the page loads with no console error;
// - each plan holds one circle per pile and one square per column;
// - every line of the moment and shear diagrams lies inside its axes;
// - the summary's governing values and cases are the CSV's;
// - every pile numbered on the plan (or in its title), a y axis, the shear
//   drawn in steps with a step at every section;
// - at 1024 pixels wide nothing scrolls sideways; with many problems, a
//   contents table links each one;
// - the plan's legend: its colour scale (0 to 100 % with capacities) and a
//   sample of every mark it draws;
// - no text of a drawing covers another; no value shows a single's noise;
//   every case code of a table is in the key under it;
// - printed (landscape Letter and A4), a page or more per problem, every
//   drawing within a page, every page headed by its problem's number and
//   title (or the run's name) and the run's date, the summary and the plan
//   on a problem's first page, and at most MAX_PAGES pages a problem.
// Prints "N passed, N failed" and exits non-zero on a failure.
import { chromium } from "playwright-core";
import { readFileSync, writeFileSync, mkdtempSync } from "node:fs";
import { execFileSync } from "node:child_process";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";

// With "--load" in place of the screenshot, only that the page opens without
// an error and its contents link every problem (a page of many problems).
const [page_file, csv_file, screenshot, max_pages] = process.argv.slice(2);
const load_only = screenshot === "--load";
let passed = 0;
let failed = 0;
function check(name, ok, detail = "") {
  if (ok) {
    passed++;
  } else {
    failed++;
    console.log(`FAILED: ${name}${detail ? ": " + detail : ""}`);
  }
}

// The CSV: RFC 4180, CRLF, a header; the fields the page is checked against.
function parse_csv(text) {
  const rows = [];
  let row = [], field = "", quoted = false;
  for (let k = 0; k < text.length; k++) {
    const c = text[k];
    if (quoted) {
      if (c === '"' && text[k + 1] === '"') { field += '"'; k++; }
      else if (c === '"') quoted = false;
      else field += c;
    } else if (c === '"') quoted = true;
    else if (c === ",") { row.push(field); field = ""; }
    else if (c === "\n") { row.push(field.replace(/\r$/, "")); rows.push(row); row = []; field = ""; }
    else field += c;
  }
  const [head, ...body] = rows;
  return body.map((r) => Object.fromEntries(head.map((h, k) => [h, r[k]])));
}
const csv = load_only ? [] : parse_csv(readFileSync(csv_file, "utf8"));

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  args: ["--no-sandbox"],
});
const page = await browser.newPage({ viewport: { width: 1100, height: 900 } });
const errors = [];
page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
page.on("pageerror", (e) => errors.push(String(e)));
const opening = Date.now();
await page.goto(pathToFileURL(page_file).href);
const opened_ms = Date.now() - opening;
check("the page loads without a console error", errors.length === 0, errors.join("; "));

if (load_only) {
  const count = await page.$$eval("section.problem", (s) => s.length);
  const links = await page.$$eval("nav.contents a[href^='#problem-']", (as) => as.length);
  check("the contents link every problem", count > 0 && links === count, `${links} of ${count}`);
  check("the page opens within 5 s", opened_ms < 5000, `${opened_ms} ms`);
  await browser.close();
  console.log(`${passed} passed, ${failed} failed (${count} problems, opened in ${opened_ms} ms)`);
  process.exit(failed ? 1 : 0);
}

const problems = await page.$$eval("section.problem", (sections) =>
  sections.map((s) => ({
    piles: s.querySelectorAll("svg.plan circle.pile").length,
    columns: s.querySelectorAll("svg.plan g.column rect").length,
    analysed: !!s.querySelector("svg.plan"),
  })));
for (let k = 0; k < problems.length; k++) {
  const seq = String(k + 1);
  const rows = csv.filter((r) => r.seq === seq);
  if (!problems[k].analysed) continue;
  const piles = rows.filter((r) => r.table === "pile" && r.quantity === "max_load").length;
  const columns = new Set(rows.filter((r) => r.table === "column").map((r) => r.column)).size;
  check(`problem ${seq}: one circle per pile`, problems[k].piles === piles,
        `${problems[k].piles} circles, ${piles} piles`);
  check(`problem ${seq}: one square per column`, problems[k].columns === columns,
        `${problems[k].columns} squares, ${columns} columns`);
}

const outside = await page.$$eval("svg.diagram", (charts) => {
  const bad = [];
  for (const chart of charts) {
    const axes = chart.querySelector("rect.axes").getBBox();
    for (const path of chart.querySelectorAll("path.line")) {
      if (path.getAttribute("d") === "M0,0") continue;  // a line without a point
      const b = path.getBBox();
      const slack = 0.5;
      if (b.x < axes.x - slack || b.y < axes.y - slack ||
          b.x + b.width > axes.x + axes.width + slack ||
          b.y + b.height > axes.y + axes.height + slack)
        bad.push(path.getAttribute("class"));
    }
  }
  return { bad, count: charts.length };
});
check("the diagrams are drawn", outside.count > 0);
check("every diagram line lies inside its axes", outside.bad.length === 0, outside.bad.join(", "));

const governing = await page.$$eval("section.problem", (sections) =>
  sections.flatMap((s, k) =>
    [...s.querySelectorAll("ul.summary li.governing")].map((li) => ({
      seq: String(k + 1), ...li.dataset }))));
check("the summaries name governing values", governing.length > 0);
for (const g of governing) {
  const match = csv.find((r) => r.seq === g.seq && r.table === g.table &&
    r.quantity === g.quantity && r.row === g.row && r.pile === g.pile &&
    r.column === g.column && r.group === g.group &&
    (g.table !== "design" || (r.section || "") === (g.section || "")));
  const label = `problem ${g.seq} ${g.quantity} ${g.table} ${g.row || g.column}`;
  check(`${label}: in the CSV`, !!match);
  if (!match) continue;
  check(`${label}: the CSV's value`, match.value === g.value, `${g.value} vs ${match.value}`);
  const code = `${match.load_group}/${match.ll_case}/${match.wl_case}`;
  check(`${label}: the CSV's case`, code === g.case, `${g.case} vs ${code}`);
}

// Pile numbers, the y axis, the shear in steps.
const plans = await page.$$eval("svg.plan", (plans) => plans.map((svg) => ({
  piles: svg.querySelectorAll("circle.pile").length,
  numbers: svg.querySelectorAll("text.pile-number").length,
  titled: [...svg.querySelectorAll("circle.pile > title")]
    .filter((t) => /^row \d+, pile \d+:/.test(t.textContent)).length,
  y_labels: svg.querySelectorAll("text.dimension-y").length,
})));
for (const [k, p] of plans.entries()) {
  check(`plan ${k + 1}: every pile numbered`, p.numbers === p.piles || p.titled === p.piles,
        `${p.numbers} numbers, ${p.titled} titles, ${p.piles} piles`);
  check(`plan ${k + 1}: a y axis with dimensions`, p.y_labels >= 2);
}
const shears = await page.$$eval("svg.diagram.shear", (charts) => charts.map((svg) => {
  const sections = svg.querySelectorAll("circle.point").length;
  let steps = 0;
  for (const path of svg.querySelectorAll("path.line")) {
    const xs = [...path.getAttribute("d").matchAll(/(-?[\d.e+]+),-?[\d.e+]+/g)].map((m) => m[1]);
    for (let k = 1; k < xs.length; k++) if (xs[k] === xs[k - 1]) steps++;
  }
  return { sections, steps, paths: svg.querySelectorAll("path.line").length };
}));
for (const [k, c] of shears.entries())
  if (c.sections) check(`shear diagram ${k + 1}: in steps`, c.steps > 0, `${c.steps} steps`);

// Many problems: a contents table linking each.
const sections = problems.length;
const links = await page.$$eval("nav.contents a[href^='#problem-']", (as) =>
  as.map((a) => !!document.getElementById(a.getAttribute("href").slice(1))));
if (sections >= 2)
  check("the contents link every problem", links.length === sections && links.every(Boolean),
        `${links.length} links for ${sections} problems`);

// The plan's legend: a scale, a sample of each mark the plan draws.
const legends = await page.$$eval("svg.plan", (plans) => plans.map((svg) => {
  const legend = svg.querySelector("g.plan-legend");
  const drawn = (sel) => svg.querySelectorAll(`:scope > ${sel}`).length > 0;
  const sample = (sel) => !!legend && legend.querySelectorAll(sel).length > 0;
  const scale = legend ? [...legend.querySelectorAll("text.scale")].map((t) => t.textContent) : [];
  const fills = [...svg.querySelectorAll(":scope > circle.pile:not(.over)")].map((c) => c.getAttribute("fill"));
  return {
    legend: !!legend, by_use: !!legend && legend.classList.contains("by-use"),
    scale, fills,
    governing: !drawn("circle.governing") || sample("circle.governing"),
    tension: !drawn("circle.tension") || sample("circle.tension"),
    over: !drawn("rect.over-mark") || sample("rect.over-mark"),
    over_marked: [...svg.querySelectorAll(":scope > circle.over")].length ===
                 svg.querySelectorAll(":scope > rect.over-mark").length,
  };
}));
for (const [k, l] of legends.entries()) {
  check(`plan ${k + 1}: a legend`, l.legend);
  check(`plan ${k + 1}: every mark in the legend`, l.governing && l.tension && l.over);
  if (l.by_use) {
    check(`plan ${k + 1}: a fixed scale of 0 to 100 %`, l.scale[0] === "0 %" && l.scale[2] === "100 %",
          l.scale.join(" | "));
    check(`plan ${k + 1}: red only over a capacity, and a shape too`,
          l.over_marked && !l.fills.includes("#b2182b"));
  }
}

// No text of a drawing covers another.
const overlaps = await page.$$eval("section.problem svg", (svgs) => {
  const bad = [];
  for (const svg of svgs) {
    const boxes = [...svg.querySelectorAll("text")].filter((t) => t.textContent.trim())
      .map((t) => ({ t: t.textContent, b: t.getBBox() }));
    for (let a = 0; a < boxes.length; a++)
      for (let b = a + 1; b < boxes.length; b++) {
        const p = boxes[a].b, q = boxes[b].b, slack = 0.5;
        if (p.x + slack < q.x + q.width && q.x + slack < p.x + p.width &&
            p.y + slack < q.y + q.height && q.y + slack < p.y + p.height)
          bad.push(`"${boxes[a].t}" and "${boxes[b].t}" in ${svg.className.baseVal}`);
      }
  }
  return bad;
});
check("no label covers another", overlaps.length === 0, overlaps.slice(0, 5).join("; "));

// No value shows a single's noise (0.58500004, 1.8000001).
const noise = await page.evaluate(() => {
  const texts = [document.body.innerText,
                 ...[...document.querySelectorAll("svg text")].map((t) => t.textContent)];
  return texts.flatMap((t) => t.match(/\d\.\d*(0000\d|9999\d)/g) || []);
});
check("no float noise", noise.length === 0, noise.slice(0, 5).join(", "));

// Every code a table writes is in words in the key under it.
const unkeyed = await page.$$eval("div.table-block", (blocks) => blocks.flatMap((b) => {
  const key = new Set([...b.querySelectorAll("p.case-key .code")].map((c) => c.textContent));
  return [...b.querySelectorAll("td.case")].map((c) => c.textContent)
    .filter((c) => c !== "-" && !key.has(c));
}));
check("every code keyed in words", unkeyed.length === 0, [...new Set(unkeyed)].join(", "));

// Nothing scrolls sideways at 1024 pixels.
await page.setViewportSize({ width: 1024, height: 800 });
const overflow = await page.evaluate(() => {
  const wide = [...document.querySelectorAll("table, svg, figure")]
    .filter((e) => e.getBoundingClientRect().right > document.documentElement.clientWidth + 0.5)
    .map((e) => e.className.baseVal ?? e.className);
  return { width: document.documentElement.scrollWidth, client: document.documentElement.clientWidth, wide };
});
check("at 1024 pixels nothing scrolls sideways",
      overflow.width <= overflow.client && overflow.wide.length === 0,
      `${overflow.width} > ${overflow.client}: ${overflow.wide.join(", ")}`);

// Printed: every page headed by its problem (or the run) and the run's
// date; a problem's first page with its summary and plan; at most
// MAX_PAGES pages a problem.
const heads = await page.$$eval("section.problem h2", (hs) =>
  hs.map((h) => h.textContent.replace(/\s+/g, " ").trim()));
const drawn = new Set(await page.$$eval("section.problem", (ss) =>
  ss.filter((s) => s.querySelector("svg.plan"))
    .map((s) => s.querySelector("h2").textContent.replace(/\s+/g, " ").trim())));
const stamp = (await page.$eval("header p", (p) => p.textContent)).match(/run (\S+ \d\d:\d\d:\d\d)/)[1];
function printed_pages(format, file, pages) {
  const per_problem = new Map();
  for (let n = 1; n <= pages; n++) {
    const text = execFileSync("pdftotext", ["-f", String(n), "-l", String(n), "-layout", file, "-"],
                              { encoding: "utf8" });
    const first = text.split("\n").find((l) => l.trim()) || "";
    const problem = heads.find((h) => first.replace(/\s+/g, " ").includes(h.slice(0, 40)));
    check(`printed on ${format}: page ${n} headed by its problem or the run`,
          !!problem || first.includes("pilefoot:"), first.trim());
    check(`printed on ${format}: page ${n} carries the run's date`, first.includes(`run ${stamp}`), first.trim());
    if (!problem) continue;
    if (!per_problem.has(problem)) {
      per_problem.set(problem, 0);
      if (drawn.has(problem)) check(`printed on ${format}: ${problem.slice(0, 12)} opens with its summary and plan`,
            text.includes("Largest pile load") && /left\s+end/.test(text));
    }
    per_problem.set(problem, per_problem.get(problem) + 1);
  }
  if (max_pages)
    for (const [problem, count] of per_problem)
      check(`printed on ${format}: ${problem.slice(0, 12)} in at most ${max_pages} pages`,
            count <= Number(max_pages), `${count} pages`);
}

// Printed: a page or more per problem, every drawing within a page.
for (const [format, width_mm, height_mm] of [["Letter", 279.4, 215.9], ["A4", 297, 210]]) {
  const pdf = await page.pdf({ format, landscape: true, preferCSSPageSize: true });
  const file = join(mkdtempSync(join(tmpdir(), "page-")), `${format}.pdf`);
  writeFileSync(file, pdf);
  const pages = Number(/Pages:\s+(\d+)/.exec(execFileSync("pdfinfo", [file], { encoding: "utf8" }))[1]);
  check(`printed on ${format}: a page or more per problem`, pages >= sections,
        `${pages} pages, ${sections} problems`);
  printed_pages(format, file, pages);
  // The page's own margins (10 mm) leave this much for the drawings.
  const px = (mm) => (mm * 96) / 25.4;
  await page.emulateMedia({ media: "print" });
  await page.setViewportSize({ width: Math.floor(px(width_mm - 20)), height: 800 });
  const tall = await page.$$eval("svg", (svgs, limit) =>
    svgs.filter((s) => s.getBoundingClientRect().height > limit)
      .map((s) => `${s.className.baseVal} ${Math.round(s.getBoundingClientRect().height)}px`),
    px(height_mm - 20));
  check(`printed on ${format}: every drawing fits a page`, tall.length === 0, tall.join(", "));
  // No emulation after it: a later pdf() prints with the print style.
  await page.emulateMedia({ media: null });
  await page.setViewportSize({ width: 1100, height: 900 });
}

if (screenshot && !load_only) await page.screenshot({ path: screenshot, fullPage: true });
await browser.close();
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
