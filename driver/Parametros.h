// Parameter lists for definitions generated from ECF_FUNCOES: ECF_PARAMS(T, I)
// gives `::ecf::Raw<T> p0, ::ecf::Raw<I> p1` and ECF_ARGS(T, I) gives `p0, p1`.
#pragma once
#include "TiposArgumento.h"

// ECF_CAT_ pastes its two arguments; ECF_CAT goes through it so that an argument such as
// ECF_NARGS(...) is expanded to its number first, because pasting it directly would glue the
// macro's name instead of the count.
#define ECF_CAT_(a, b) a##b
#define ECF_CAT(a, b) ECF_CAT_(a, b)
// ECF_NTH_ yields its 25th argument. ECF_NARGS passes the caller's arguments followed by the
// countdown 24..0, so each caller argument pushes the countdown one place right, and the number
// that lands in position 25 is the count. This caps the lists at 24 kinds.
#define ECF_NTH_(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17, _18, _19, _20,  \
                 _21, _22, _23, _24, n, ...)                                                                 \
    n
// __VA_OPT__(, ) adds the comma only when there are arguments, so an empty list counts 0 rather
// than 1. Example: ECF_NARGS(T, I) gives ECF_NTH_(T, I, 24, ..., 0); positions 3..25 hold 24..2,
// so the result is 2. ECF_NARGS() gives ECF_NTH_(24, ..., 0), whose 25th argument is 0.
#define ECF_NARGS(...)                                                                                       \
    ECF_NTH_(__VA_ARGS__ __VA_OPT__(, ) 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, \
             6, 5, 4, 3, 2, 1, 0)
// The kinds are forwarded to ECF_Pn, chosen by their count; ECF_PARAMS(T, I) becomes ECF_P2(T, I).
#define ECF_PARAMS(...) ECF_CAT(ECF_P, ECF_NARGS(__VA_ARGS__))(__VA_ARGS__)
// ECF_An takes no kinds because the argument names depend only on the count. It names p0..pn-1 in
// the same order as ECF_Pn, so a definition's parameters and the call it forwards them to line up.
#define ECF_ARGS(...) ECF_CAT(ECF_A, ECF_NARGS(__VA_ARGS__))()

// clang-format off
#define ECF_P0()
#define ECF_A0()
// Raw<k0> is the C type given by Arg's specialization for that kind; for example, Raw<T> is const
// char * and Raw<N> is int *.
#define ECF_P1(k0) ::ecf::Raw<k0> p0
#define ECF_A1() p0
// Each level reuses the level below with the first n-1 kinds and appends one parameter, so
// parameter pN always has kind kN. A longer list needs a new ECF_Pn/ECF_An pair plus one more slot
// and countdown number in ECF_NTH_ and ECF_NARGS.
#define ECF_P2(k0, k1) ECF_P1(k0), ::ecf::Raw<k1> p1
#define ECF_A2() ECF_A1(), p1
#define ECF_P3(k0, k1, k2) ECF_P2(k0, k1), ::ecf::Raw<k2> p2
#define ECF_A3() ECF_A2(), p2
#define ECF_P4(k0, k1, k2, k3) ECF_P3(k0, k1, k2), ::ecf::Raw<k3> p3
#define ECF_A4() ECF_A3(), p3
#define ECF_P5(k0, k1, k2, k3, k4) ECF_P4(k0, k1, k2, k3), ::ecf::Raw<k4> p4
#define ECF_A5() ECF_A4(), p4
#define ECF_P6(k0, k1, k2, k3, k4, k5) ECF_P5(k0, k1, k2, k3, k4), ::ecf::Raw<k5> p5
#define ECF_A6() ECF_A5(), p5
#define ECF_P7(k0, k1, k2, k3, k4, k5, k6) ECF_P6(k0, k1, k2, k3, k4, k5), ::ecf::Raw<k6> p6
#define ECF_A7() ECF_A6(), p6
#define ECF_P8(k0, k1, k2, k3, k4, k5, k6, k7) ECF_P7(k0, k1, k2, k3, k4, k5, k6), ::ecf::Raw<k7> p7
#define ECF_A8() ECF_A7(), p7
#define ECF_P9(k0, k1, k2, k3, k4, k5, k6, k7, k8) ECF_P8(k0, k1, k2, k3, k4, k5, k6, k7), ::ecf::Raw<k8> p8
#define ECF_A9() ECF_A8(), p8
#define ECF_P10(k0, k1, k2, k3, k4, k5, k6, k7, k8, k9) ECF_P9(k0, k1, k2, k3, k4, k5, k6, k7, k8), ::ecf::Raw<k9> p9
#define ECF_A10() ECF_A9(), p9
#define ECF_P11(k0, k1, k2, k3, k4, k5, k6, k7, k8, k9, k10) ECF_P10(k0, k1, k2, k3, k4, k5, k6, k7, k8, k9), ::ecf::Raw<k10> p10
#define ECF_A11() ECF_A10(), p10
#define ECF_P12(k0, k1, k2, k3, k4, k5, k6, k7, k8, k9, k10, k11) ECF_P11(k0, k1, k2, k3, k4, k5, k6, k7, k8, k9, k10), ::ecf::Raw<k11> p11
#define ECF_A12() ECF_A11(), p11
#define ECF_P13(k0, k1, k2, k3, k4, k5, k6, k7, k8, k9, k10, k11, k12) ECF_P12(k0, k1, k2, k3, k4, k5, k6, k7, k8, k9, k10, k11), ::ecf::Raw<k12> p12
#define ECF_A13() ECF_A12(), p12
#define ECF_P14(k0, k1, k2, k3, k4, k5, k6, k7, k8, k9, k10, k11, k12, k13) ECF_P13(k0, k1, k2, k3, k4, k5, k6, k7, k8, k9, k10, k11, k12), ::ecf::Raw<k13> p13
#define ECF_A14() ECF_A13(), p13
#define ECF_P15(k0, k1, k2, k3, k4, k5, k6, k7, k8, k9, k10, k11, k12, k13, k14) ECF_P14(k0, k1, k2, k3, k4, k5, k6, k7, k8, k9, k10, k11, k12, k13), ::ecf::Raw<k14> p14
#define ECF_A15() ECF_A14(), p14
#define ECF_P16(k0, k1, k2, k3, k4, k5, k6, k7, k8, k9, k10, k11, k12, k13, k14, k15) ECF_P15(k0, k1, k2, k3, k4, k5, k6, k7, k8, k9, k10, k11, k12, k13, k14), ::ecf::Raw<k15> p15
#define ECF_A16() ECF_A15(), p15
#define ECF_P17(k0, k1, k2, k3, k4, k5, k6, k7, k8, k9, k10, k11, k12, k13, k14, k15, k16) ECF_P16(k0, k1, k2, k3, k4, k5, k6, k7, k8, k9, k10, k11, k12, k13, k14, k15), ::ecf::Raw<k16> p16
#define ECF_A17() ECF_A16(), p16
#define ECF_P18(k0, k1, k2, k3, k4, k5, k6, k7, k8, k9, k10, k11, k12, k13, k14, k15, k16, k17) ECF_P17(k0, k1, k2, k3, k4, k5, k6, k7, k8, k9, k10, k11, k12, k13, k14, k15, k16), ::ecf::Raw<k17> p17
#define ECF_A18() ECF_A17(), p17
#define ECF_P19(k0, k1, k2, k3, k4, k5, k6, k7, k8, k9, k10, k11, k12, k13, k14, k15, k16, k17, k18) ECF_P18(k0, k1, k2, k3, k4, k5, k6, k7, k8, k9, k10, k11, k12, k13, k14, k15, k16, k17), ::ecf::Raw<k18> p18
#define ECF_A19() ECF_A18(), p18
#define ECF_P20(k0, k1, k2, k3, k4, k5, k6, k7, k8, k9, k10, k11, k12, k13, k14, k15, k16, k17, k18, k19) ECF_P19(k0, k1, k2, k3, k4, k5, k6, k7, k8, k9, k10, k11, k12, k13, k14, k15, k16, k17, k18), ::ecf::Raw<k19> p19
#define ECF_A20() ECF_A19(), p19
#define ECF_P21(k0, k1, k2, k3, k4, k5, k6, k7, k8, k9, k10, k11, k12, k13, k14, k15, k16, k17, k18, k19, k20) ECF_P20(k0, k1, k2, k3, k4, k5, k6, k7, k8, k9, k10, k11, k12, k13, k14, k15, k16, k17, k18, k19), ::ecf::Raw<k20> p20
#define ECF_A21() ECF_A20(), p20
#define ECF_P22(k0, k1, k2, k3, k4, k5, k6, k7, k8, k9, k10, k11, k12, k13, k14, k15, k16, k17, k18, k19, k20, k21) ECF_P21(k0, k1, k2, k3, k4, k5, k6, k7, k8, k9, k10, k11, k12, k13, k14, k15, k16, k17, k18, k19, k20), ::ecf::Raw<k21> p21
#define ECF_A22() ECF_A21(), p21
#define ECF_P23(k0, k1, k2, k3, k4, k5, k6, k7, k8, k9, k10, k11, k12, k13, k14, k15, k16, k17, k18, k19, k20, k21, k22) ECF_P22(k0, k1, k2, k3, k4, k5, k6, k7, k8, k9, k10, k11, k12, k13, k14, k15, k16, k17, k18, k19, k20, k21), ::ecf::Raw<k22> p22
#define ECF_A23() ECF_A22(), p22
#define ECF_P24(k0, k1, k2, k3, k4, k5, k6, k7, k8, k9, k10, k11, k12, k13, k14, k15, k16, k17, k18, k19, k20, k21, k22, k23) ECF_P23(k0, k1, k2, k3, k4, k5, k6, k7, k8, k9, k10, k11, k12, k13, k14, k15, k16, k17, k18, k19, k20, k21, k22), ::ecf::Raw<k23> p23
#define ECF_A24() ECF_A23(), p23
// clang-format on
