// The social security opcodes as pure functions over plain numbers, in the
// opcodes' push order (x1 pushed first), with their missing-value rules; and
// the opcode table that the operator class pops, calls and pushes through.
#pragma once
#include <span>

namespace kel::ss {

double SsPrimaryAmount(double aime);                                   // V
double SsFamilyMaximum(double pia);                                    // W
double SsBirthYearAmountX(double x1, double x2, double birthYear);     // x
double SsBirthYearAmountY(double x1, double x2, double birthYear);     // y
double SsCombinedShare(double x1, double x2);                          // z
double SsAgeLimit(double birthYear);                                   // ~Ae
double SsOwnBenefit(double amount, double age, double birthYear);      // ~Ab
double SsSpouseBenefit(double amount, double age, double birthYear);   // ~Ad
double SsSurvivorBenefit(double amount, double age, double birthYear); // ~Af
double SsExemptAmount(double amount, double year);                     // ~AC
double SsEarningsTest(double birthYear, double age, double benefit, double exemptBeforeFullAgeYear,
                      double exemptInFullAgeYear,
                      double earnings);                                // ~Ac
// ~Dz: x = x1, x2, x3, then n pairs (limit, factor), then n, in push order.
double SsTieredShare(std::span<const double> x);

// How many numbers `~Dz` pops in all, given the count n found on top of the
// number stack: n itself, x1-x3 and max(n, 0) pairs.
int SsTieredShareOperandCount(double n);

// One opcode of the social security class.  `numbers` is how many numbers it
// pops (kCountedOperands: SsTieredShareOperandCount of the top number); the
// handler gets them in push order and returns the one number it pushes.
constexpr int kCountedOperands = -1;
struct SocialSecurityOpcode {
  const char* opcode;
  int numbers;
  double (*handler)(std::span<const double> x);
  const char* meaning;
};

std::span<const SocialSecurityOpcode> SocialSecurityOpcodeTable();

}  // namespace kel::ss
