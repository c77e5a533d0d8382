// Expert advice of the sample program: read by Tools > Expert Advice from
// the program folder's Advice folder and run with the plan as "Document";
// every finding becomes a line of the advice list ("AdviceView") that takes
// the adviser to the field or itemization row concerned.
//
// Where the plan holds its own results (the retirement capital needs, the
// estate and death taxes at both deaths) the advice quotes them.  Where it
// does not, the usual planning yardsticks stand in, stated in the advice
// text so the adviser can weigh them:
//   - retirement: replace 70% of today's income, drawn at 4% a year from
//     savings at retirement (25 times the income need); savings grow at 5% a
//     year until then; Social Security and pensions are left out;
//   - estate: the federal basic exclusion amount of 2026 is $15,000,000 per
//     person (a married couple can use two with portability).
// Always: cash for at least three months of income, and a plan without named
// heirs has no will on record.

var RETIREMENT_REPLACEMENT = 0.70;
var WITHDRAWAL_RATE = 0.04;
var SAVINGS_GROWTH = 0.05;
var EMERGENCY_MONTHS = 3;
var ESTATE_EXCLUSION = 15000000;

// A number of the plan; 0 for blank and for names the plan does not have.
function num(name) {
  var v = Document.Value(name);
  return typeof v === "number" ? v : 0;
}

// A text of the plan; "" for blank and unknown names.
function text(name) {
  var v = Document.Value(name);
  return typeof v === "string" ? v : "";
}

function known(name) {
  var v = Document.Value(name);
  return v !== undefined && v !== null;
}

// A number the plan calculates; null when the plan lacks the name or it is blank.
function result(name) {
  var v = Document.Value(name);
  return typeof v === "number" ? v : null;
}

// $1,234,568 (whole dollars).
function money(v) {
  var s = String(Math.round(Math.abs(v)));
  var out = "";
  while (s.length > 3) {
    out = "," + s.substr(s.length - 3) + out;
    s = s.substr(0, s.length - 3);
  }
  return (v < 0 ? "-$" : "$") + s + out;
}

function clientName() {
  return text("CLIENT_FIRST_NAME") || "the client";
}

function isMarried() {
  return text("FILING_STATUS") === "2" || text("FILING_STATUS") === "3" || text("SPOUSE_FIRST_NAME") !== "";
}

function children() {
  var names = [];
  for (var i = 0; i < 10; i++) {
    var name = text("CHILD_NAME[" + i + "]");
    if (name) names.push(name);
  }
  return names;
}

function joinNames(names) {
  if (names.length <= 1) return names.join("");
  return names.slice(0, -1).join(", ") + " and " + names[names.length - 1];
}

// --- the data the other rules need ------------------------------------------

function checkMissingData() {
  if (!known("CLN_BIRTH_DATE"))
    AdviceView.AddFieldAdvice("Data Entry\\F_GLOBAL", "CLN_BIRTH_DATE",
        "Enter the birth date of " + clientName() + ": ages, retirement and life expectancy depend on it.");
  if (!known("CLN_RETIRE_AGE[0]"))
    AdviceView.AddFieldAdvice("Planning\\F_RETIRE", "CLN_RETIRE_AGE[0]",
        "Enter the age at which " + clientName() + " plans to retire.");
}

// --- retirement -----------------------------------------------------------------

// The plan's own capital-needs analysis.
function checkRetirementNeeds() {
  var shortfall = result("RETIREMENT_SHORTFALL");
  if (shortfall === null) return false;
  if (shortfall <= 0) return true;
  var share = result("RETIREMENT_FUNDED_SHARE");
  var advice = "Retirement is under-funded: an income of " + money(num("RETIREMENT_INCOME_NEED")) +
      " a year from " + num("RETIREMENT_YEAR") + " needs about " + money(num("RETIREMENT_CAPITAL_NEEDED")) +
      " of capital, and the plan's assets grow to " + money(num("RETIREMENT_CAPITAL_PROJECTED")) +
      (share !== null ? " (" + Math.round(share * 100) + "% funded)" : "") + ", a shortfall of " + money(shortfall) + ".";
  var saving = result("RETIREMENT_ADDITIONAL_SAVINGS");
  if (saving !== null && saving > 0)
    advice += " Saving about " + money(saving) + " more a year closes it; a later retirement or a lower income goal" +
        " also helps.";
  AdviceView.AddFieldAdvice("Planning\\F_CAPNEED", "RETIREMENT_SHORTFALL", advice);
  return true;
}

function checkRetirement() {
  if (checkRetirementNeeds()) return;
  var income = num("TOTAL_INCOME");
  if (income <= 0 || !known("CLIENT_AGE") || !known("CLN_RETIRE_AGE[0]")) return;
  var retireAge = num("CLN_RETIRE_AGE[0]");
  var years = Math.max(0, retireAge - num("CLIENT_AGE"));
  var need = income * RETIREMENT_REPLACEMENT;
  var target = need / WITHDRAWAL_RATE;
  var savings = num("CASH_ACCOUNTS") + num("INVESTMENT_CURV") + num("INVESTIRA_CURV");
  var growth = Math.pow(1 + SAVINGS_GROWTH, years);
  var projected = savings * growth;
  if (projected >= target) return;
  var advice = "Retirement looks under-funded: replacing 70% of today's income of " + money(income) +
      " (" + money(need) + " a year) at a 4% withdrawal rate takes about " + money(target) + " at age " +
      retireAge + "; today's savings of " + money(savings) + " grow to about " + money(projected) + " in " +
      years + (years === 1 ? " year" : " years") + " at 5% a year, before Social Security and pensions.";
  if (years > 0) {
    var yearly = (target - projected) * SAVINGS_GROWTH / (growth - 1);
    advice += " Closing the gap takes about " + money(yearly) + " of new savings a year, a later retirement or a" +
        " lower income goal.";
  }
  AdviceView.AddFieldAdvice("Planning\\F_RETIRE", "CLN_RETIRE_AGE[0]", advice);
}

function checkMonteCarlo() {
  var rate = Document.Value("MC_SUCCESS_RATE[0]");
  if (typeof rate !== "number" || rate <= 0 || rate >= 0.75) return;
  AdviceView.AddFieldAdvice("Planning\\F_RETIRE", "CLN_RETIRE_AGE[0]",
      "The Monte Carlo analysis meets the plan's goals in only " + Math.round(rate * 100) +
      "% of its trials; 75% or more is the usual aim.");
}

// --- cash reserve ---------------------------------------------------------------

function checkEmergencyFund() {
  var income = num("TOTAL_INCOME");
  if (income <= 0) return;
  var reserve = income * EMERGENCY_MONTHS / 12;
  var cash = num("CASH_ACCOUNTS");
  if (cash >= reserve) return;
  AdviceView.AddFieldAdvice("Data Entry\\F_ASSETS", "CASH_ACCOUNTS",
      "Cash of " + money(cash) + " covers less than three months of income (" + money(reserve) +
      "): build an emergency fund before investing for longer goals.");
}

// --- estate ---------------------------------------------------------------------

function checkWill() {
  for (var i = 0; i < 4; i++)
    if (text("HEIR_NAME[" + i + "]")) return;
  var kids = children();
  var state = text("HOME_STATE");
  var advice = "No will is on record: the plan names no heirs. Without a will the estate of " + clientName() +
      " passes under the intestacy law of " + (state || "the home state");
  advice += kids.length ? ", whatever is intended for " + joinNames(kids) + "." : ".";
  advice += " Review wills, beneficiary designations and powers of attorney" +
      (isMarried() ? " for both spouses." : ".");
  AdviceView.AddFieldAdvice("Data Entry\\F_ESTINPUT", "HEIR_NAME[0]", advice);
}

// The plan's own estate and death taxes at the first and the second death.
function checkDeathTaxes() {
  var total = result("TOTAL_ESTATE_TAXES");
  if (total === null) return false;
  if (total > 0) {
    var parts = [];
    var federal = num("C1_FEDERAL_ESTATE_TAX") + num("S2_FEDERAL_ESTATE_TAX");
    var state = num("C1_STATE_DEATH_TAX") + num("S2_STATE_DEATH_TAX");
    if (federal > 0) parts.push("federal estate tax of " + money(federal));
    if (state > 0) parts.push((text("HOME_STATE") || "state") + " death tax of " + money(state));
    AdviceView.AddFieldAdvice("Planning\\F_ESTATE", "TOTAL_ESTATE_TAXES",
        "The estate is over the exclusion: the plan projects death taxes of " + money(total) +
        (parts.length ? " (" + parts.join(", ") + ")" : "") + " at the two deaths, leaving the heirs " +
        money(num("NET_ESTATE_TO_HEIRS")) + ". Consider lifetime gifts, charitable bequests, trusts and life" +
        " insurance held outside the estate.");
  }
  // An exclusion left unused at the first death is lost without the election.
  var unused = num("ESTATE_EXCLUSION[0]") - num("C1_TAXABLE_ESTATE") - num("CLN_ADJ_TAXABLE_GIFTS");
  if (isMarried() && text("PORTABILITY_ELECTION") !== "Y" && unused > 0 && num("S2_FEDERAL_ESTATE_TAX") > 0)
    AdviceView.AddFieldAdvice("Data Entry\\F_ESTINPUT", "PORTABILITY_ELECTION",
        "No portability election: about " + money(unused) + " of the first spouse's exclusion goes unused and is" +
        " lost, while the second estate pays " + money(num("S2_FEDERAL_ESTATE_TAX")) + " of federal estate tax." +
        " A timely estate tax return at the first death can carry it over to the survivor.");
  return true;
}

function checkEstateTax() {
  if (checkDeathTaxes()) return;
  var estate = num("NET_WORTH");
  if (known("ESTATE_BASIC_EXCLUSION")) ESTATE_EXCLUSION = num("ESTATE_BASIC_EXCLUSION");
  if (estate <= ESTATE_EXCLUSION) return;
  var married = isMarried();
  var advice = "The estate of " + money(estate) + " is over the federal estate tax exclusion of " +
      money(ESTATE_EXCLUSION) + " (2026).";
  if (married && estate <= 2 * ESTATE_EXCLUSION)
    advice += " With portability the couple can shelter " + money(2 * ESTATE_EXCLUSION) +
        ": elect it on a timely estate tax return at the first death, or use a credit shelter trust.";
  else
    advice += " About " + money(estate - (married ? 2 : 1) * ESTATE_EXCLUSION) +
        " is exposed to the tax: consider lifetime gifts, charitable bequests and life insurance held in trust.";
  AdviceView.AddFieldAdvice("Data Entry\\F_ASSETS", "NET_WORTH", advice);
}

// --- investments ----------------------------------------------------------------

function checkInvestments() {
  var rows = Document.ItemizeLineCount("INVESTMENTS2");
  for (var row = 0; row < rows; row++) {
    if (Document.IsItemizeLineBlank("INVESTMENTS2", row)) continue;
    var name = Document.ItemizeCell("INVESTMENTS2", "Account", row) ||
        Document.ItemizeCell("INVESTMENTS2", "Description", row) || "Line " + (row + 1);
    if (!Document.ItemizeCell("INVESTMENTS2", "Price", row))
      AdviceView.AddItemizeAdvice("Itemizations\\INVESTMENTS2", "Price", row,
          "The holding \"" + name + "\" has no price, so its value is missing from the plan.");
    else if (!Document.ItemizeCell("INVESTMENTS2", "Units", row))
      AdviceView.AddItemizeAdvice("Itemizations\\INVESTMENTS2", "Units", row,
          "The holding \"" + name + "\" has no units, so its value is missing from the plan.");
  }
}

checkMissingData();
checkRetirement();
checkMonteCarlo();
checkEmergencyFund();
checkWill();
checkEstateTax();
checkInvestments();
