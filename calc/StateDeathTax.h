// The state death tax opcodes as pure functions: number parameters in push
// order (weights, then amounts, as the formulas split them by class of heir).
// Every operand counts 0 when missing; a routine gives MISSING_VALUE only
// under its own condition.  Tables live in StateDeathTaxTables.h.
#pragma once
#include <span>
#include <string_view>

namespace StateDeathTax {

double Connecticut(double year, double amount);                                          // ~CT
double Iowa(double w1, double w2, double w3, double a1, double a2, double a3);          // ~IA
double Indiana(std::span<const double, 12> x);                                           // ~IN: w1-w6, a1-a6
double Kansas(double year, double amount);                                               // ~KS
double Kentucky(double w1, double w2, double a1, double a2);                             // ~KY
double Louisiana(std::span<const double, 13> x);                                         // ~LA: year, w1-w6, a1-a6
double Nebraska(std::span<const double, 13> x);                                          // ~NE: year, w1-w6, a1-a6
double NebraskaEstate(double amount);                                                    // ~ne
double NewJersey(double w1, double w2, double w3, double a1, double a2, double a3);     // ~NJ
double NewYork(double amount);                                                           // ~NY
double NewYorkByYear(double year, double amount);                                        // ~Ny
double Ohio(double amount);                                                              // ~OH
double Oklahoma(double year, double lineal, double other);                              // ~OK
double SouthDakota(std::span<const double, 13> x);                                       // ~SD
double Tennessee(double amount);                                                         // ~TN
double Washington(double year, double alternative, double amount);                      // ~WA
double ProportionalCredit(double x1, double x2);                                         // ~ZA
// letter: the first character of the referenced class-letter variable.
double ClassFilter(double value, double classNumber, char letter);                      // ~ZB

struct Operands {
  std::span<const double> x;  // numbers in push order
  char letter = 0;            // ~ZB only
};

struct OpcodeRow {
  std::string_view code;
  int numbers;
  int references;  // 1 for ~ZB: the class-letter variable
  double (*call)(const Operands&);
  std::string_view meaning;
};

extern const std::span<const OpcodeRow> kOpcodes;
const OpcodeRow* FindOpcode(std::string_view code);

}  // namespace StateDeathTax
