// The value type of the document's dispatch interface: nothing found
// (empty), known but blank (null), a number, a date, a text or a yes/no
// answer.  A date is an automation date: days since 1899-12-30, the time of
// day in the fraction.  Texts are cp1252 bytes, as everywhere in kelcore.
#pragma once
#include <string>

struct CKelVariant {
  enum class Type { Empty, Null, Number, Date, Text, Bool };

  Type type = Type::Empty;
  double number = 0;  // Number and Date; Bool: 1 or 0
  std::string text;   // Text

  static CKelVariant Empty() { return {}; }
  static CKelVariant Null() { return {Type::Null, 0, {}}; }
  static CKelVariant Number(double value) { return {Type::Number, value, {}}; }
  static CKelVariant Date(double automationDate) { return {Type::Date, automationDate, {}}; }
  static CKelVariant Text(std::string value) { return {Type::Text, 0, std::move(value)}; }
  static CKelVariant Bool(bool value) { return {Type::Bool, value ? 1.0 : 0.0, {}}; }

  bool Is(Type t) const { return type == t; }
  bool operator==(const CKelVariant&) const = default;
};

// The day number of 1899-12-30, the origin of automation dates.
constexpr int kAutomationDateOrigin = 2415019;
