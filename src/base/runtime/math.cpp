// The functions of <cmath> that drawing and animation use, on the x87 unit, which UEFI leaves initialised.
#include <cstdint>

namespace {

using Real = long double;

// From here on every double is a whole number.
constexpr double kAlwaysWhole = 0x1p52;

double Truncate(double x) {
  return __builtin_fabs(x) < kAlwaysWhole ? static_cast<double>(static_cast<int64_t>(x)) : x;
}

double Floor(double x) { return Truncate(x) > x ? Truncate(x) - 1 : Truncate(x); }
double Ceiling(double x) { return -Floor(-x); }
double Round(double x) { return Truncate(x) + Truncate(2 * (x - Truncate(x))); }
double Remainder(double x, double y) { return x - Truncate(x / y) * y; }
double Hypotenuse(double x, double y) { return __builtin_sqrt(x * x + y * y); }

Real Sine(Real x) {
  asm("fsin" : "+t"(x));
  return x;
}

Real Cosine(Real x) {
  asm("fcos" : "+t"(x));
  return x;
}

Real Tangent(Real x) { return Sine(x) / Cosine(x); }

Real Angle(Real y, Real x) {
  asm("fpatan" : "+t"(x) : "u"(y) : "st(1)");
  return x;
}

// factor * log2(x)
Real ScaledLog2(Real factor, Real x) {
  asm("fyl2x" : "+t"(x) : "u"(factor) : "st(1)");
  return x;
}

Real PowerOfTwo(Real x) {
  const Real whole = Truncate(static_cast<double>(x));
  Real result = x - whole;
  asm("f2xm1" : "+t"(result));
  result += 1;
  asm("fscale" : "+t"(result) : "u"(whole));
  return result;
}

constexpr Real kLn2 = 0.693147180559945309417L;

Real Logarithm(Real x) { return ScaledLog2(kLn2, x); }
Real Exponential(Real x) { return PowerOfTwo(x / kLn2); }

Real Power(double base, double exponent) {
  if (exponent == 0) return 1;
  if (base == 0) return 0;
  const Real magnitude = PowerOfTwo(ScaledLog2(exponent, __builtin_fabs(base)));
  return base < 0 && Remainder(exponent, 2) != 0 ? -magnitude : magnitude;
}

}  // namespace

// Each function exists for double and, with an f appended, for float.
#define UNARY(name, Body)                                                   \
  extern "C" double name(double x) { return static_cast<double>(Body(x)); } \
  extern "C" float name##f(float x) { return static_cast<float>(Body(x)); }
#define BINARY(name, Body)                                                               \
  extern "C" double name(double x, double y) { return static_cast<double>(Body(x, y)); } \
  extern "C" float name##f(float x, float y) { return static_cast<float>(Body(x, y)); }

UNARY(trunc, Truncate)
UNARY(floor, Floor)
UNARY(ceil, Ceiling)
UNARY(round, Round)
UNARY(sin, Sine)
UNARY(cos, Cosine)
UNARY(tan, Tangent)
UNARY(log, Logarithm)
UNARY(exp, Exponential)
UNARY(exp2, PowerOfTwo)
BINARY(atan2, Angle)
BINARY(fmod, Remainder)
BINARY(hypot, Hypotenuse)
BINARY(pow, Power)

extern "C" {

long lround(double x) { return static_cast<long>(Round(x)); }
long lroundf(float x) { return static_cast<long>(Round(x)); }

// The compiler joins a sine and a cosine of one angle into these.
void sincos(double x, double* sine, double* cosine) {
  *sine = sin(x);
  *cosine = cos(x);
}

void sincosf(float x, float* sine, float* cosine) {
  *sine = sinf(x);
  *cosine = cosf(x);
}

}  // extern "C"
