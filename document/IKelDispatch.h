// An object that scripts and the command line drive by method name: the
// stand-in for an automation interface.  Names are matched ignoring case;
// each method has a fixed parameter list of the kinds below, and Invoke
// converts the arguments to them first (as the automation framework did).
// Wrong argument counts or kinds, and invalid arguments of the method
// itself, throw CDispatchException: the script sees an error, the object
// stays unchanged.
#pragma once
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "document/KelVariant.h"

class CDispatchException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// How Invoke converts an argument before the method sees it.
enum class DispParam {
  Text,     // text; a number becomes its text (whole ones in full), a yes/no "true" or "false",
            // null and empty the empty text
  Long,     // a whole number; a number is rounded, a text read as a number
  Variant,  // passed as it is
};

struct DispMethod {
  std::string_view name;
  std::span<const DispParam> params;
};

class IKelDispatch {
 public:
  virtual ~IKelDispatch() = default;
  // The methods in dispatch order (their index is the dispatch id).
  virtual std::span<const DispMethod> GetMethods() const = 0;
  // Calls method `index` with the arguments already converted.
  virtual CKelVariant InvokeConverted(int index, std::span<const CKelVariant> args) = 0;
  // A script run that has the object as a named item begins with BeginRun
  // and ends with EndRun, also when the run fails; by default nothing.
  virtual void BeginRun() {}
  virtual void EndRun() {}

  // The index of a method by name (any case); -1 when there is none.
  int FindMethod(std::string_view name) const;
  // Converts the arguments and calls the method; see the file comment.
  CKelVariant Invoke(int index, std::span<const CKelVariant> args);
  CKelVariant Invoke(std::string_view name, std::span<const CKelVariant> args);
};
