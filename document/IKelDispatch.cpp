// Method lookup by name and the argument conversion of the dispatch interface.
#include "document/IKelDispatch.h"

#include <cmath>
#include <vector>

#include "platform/KelText.h"
#include "platform/NumberText.h"

namespace {

// A number as a script writes it: whole numbers below 1e21 in full, others
// in their shortest form.
std::string NumberText(double value) {
  if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e21)
    return kel::FormatFixed(value, 0) == "-0" ? "0" : kel::FormatFixed(value, 0);
  return kel::FormatShortest(value);
}

CKelVariant ConvertArgument(const CKelVariant& arg, DispParam kind, std::size_t position) {
  auto mismatch = [&]() {
    return CDispatchException("Type mismatch in argument " + std::to_string(position + 1));
  };
  switch (kind) {
    case DispParam::Variant: return arg;
    case DispParam::Text:
      switch (arg.type) {
        case CKelVariant::Type::Text: return arg;
        case CKelVariant::Type::Empty:
        case CKelVariant::Type::Null: return CKelVariant::Text({});
        case CKelVariant::Type::Number: return CKelVariant::Text(NumberText(arg.number));
        case CKelVariant::Type::Bool: return CKelVariant::Text(arg.number != 0 ? "true" : "false");
        case CKelVariant::Type::Date: break;
      }
      throw mismatch();
    case DispParam::Long: {
      double value = 0;
      if (arg.Is(CKelVariant::Type::Number) || arg.Is(CKelVariant::Type::Bool)) {
        value = arg.number;
      } else if (arg.Is(CKelVariant::Type::Text)) {
        const char* end = nullptr;
        value = kel::StrToDouble(arg.text.c_str(), &end);
        while (end && *end == ' ') ++end;
        if (end == arg.text.c_str() || (end && *end != '\0')) throw mismatch();
      } else {
        throw mismatch();
      }
      // Whole numbers of 32 bits only, rounded half to even as the
      // automation conversion does.
      value = std::nearbyint(value);
      if (!std::isfinite(value) || value < -2147483648.0 || value > 2147483647.0)
        throw CDispatchException("Overflow in argument " + std::to_string(position + 1));
      return CKelVariant::Number(value);
    }
  }
  throw mismatch();
}

}  // namespace

int IKelDispatch::FindMethod(std::string_view name) const {
  std::span<const DispMethod> methods = GetMethods();
  for (std::size_t i = 0; i < methods.size(); ++i)
    if (kel::EqualsNoCase(name, methods[i].name))
      return static_cast<int>(i);
  return -1;
}

CKelVariant IKelDispatch::Invoke(int index, std::span<const CKelVariant> args) {
  std::span<const DispMethod> methods = GetMethods();
  if (index < 0 || static_cast<std::size_t>(index) >= methods.size()) throw CDispatchException("Unknown method");
  const DispMethod& method = methods[static_cast<std::size_t>(index)];
  if (args.size() != method.params.size())
    throw CDispatchException("Wrong number of arguments to " + std::string(method.name) + ": " +
                             std::to_string(method.params.size()) + " expected");
  std::vector<CKelVariant> converted;
  converted.reserve(args.size());
  for (std::size_t i = 0; i < args.size(); ++i) converted.push_back(ConvertArgument(args[i], method.params[i], i));
  return InvokeConverted(index, converted);
}

CKelVariant IKelDispatch::Invoke(std::string_view name, std::span<const CKelVariant> args) {
  int index = FindMethod(name);
  if (index < 0) throw CDispatchException("Object doesn't support this method: " + std::string(name));
  return Invoke(index, args);
}
