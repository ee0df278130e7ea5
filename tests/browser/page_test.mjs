// Opens the HTML page of a run in headless Chromium and checks it as a
// reader would see it:
//   node page_test.mjs PAGE.html RESULTS.csv SCREENSHOT.png
// - the page loads with no console error;
// - each plan holds one circle per pile and one square per column;
// - every line of the moment and shear diagrams lies inside its axes;
// - the summary's governing values and cases are the CSV's.
// Prints "N passed, N failed" and exits non-zero on a failure.
import { chromium } from "playwright-core";
import { readFileSync } from "node:fs";
import { pathToFileURL } from "node:url";

const [page_file, csv_file, screenshot] = process.argv.slice(2);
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
const csv = parse_csv(readFileSync(csv_file, "utf8"));

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  args: ["--no-sandbox"],
});
const page = await browser.newPage({ viewport: { width: 1100, height: 900 } });
const errors = [];
page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
page.on("pageerror", (e) => errors.push(String(e)));
await page.goto(pathToFileURL(page_file).href);
check("the page loads without a console error", errors.length === 0, errors.join("; "));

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
    r.column === g.column && r.group === g.group);
  const label = `problem ${g.seq} ${g.quantity} ${g.table} ${g.row || g.column}`;
  check(`${label}: in the CSV`, !!match);
  if (!match) continue;
  check(`${label}: the CSV's value`, match.value === g.value, `${g.value} vs ${match.value}`);
  const code = `${match.load_group}/${match.ll_case}/${match.wl_case}`;
  check(`${label}: the CSV's case`, code === g.case, `${g.case} vs ${code}`);
}

if (screenshot) await page.screenshot({ path: screenshot, fullPage: true });
await browser.close();
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
