#!/usr/bin/env python3
"""Reference outputs of WELL512a for the engine tests.

Written from the generator's published definition (Panneton, L'Ecuyer and
Matsumoto, "Improved long-period generators based on linear recurrences
modulo 2", WELL512a: r = 16, m1 = 13, m2 = 9, m3 = 5, with the transforms
T0..T5 of the paper's table), not from the engine's code, so the test
compares two independent formulations. Prints the values pasted into
RandomTest.cpp.
"""

MASK = 0xFFFFFFFF
R, M1, M2 = 16, 13, 9


def mat0pos(t, v):  # v ^ (v >> t)
    return v ^ (v >> t)


def mat0neg(t, v):  # v ^ (v << t)
    return (v ^ (v << t)) & MASK


def mat3neg(t, v):  # v << t
    return (v << t) & MASK


def mat4neg(t, b, v):  # v ^ ((v << t) & b)
    return v ^ ((v << t) & b)


class Well512a:
    def __init__(self, state, i=0):
        self.s = list(state)
        self.i = i

    def next(self):
        s, i = self.s, self.i
        v0 = s[i]
        vm1 = s[(i + M1) % R]
        vm2 = s[(i + M2) % R]
        vrm1 = s[(i + R - 1) % R]
        z0 = vrm1
        z1 = mat0neg(16, v0) ^ mat0neg(15, vm1)
        z2 = mat0pos(11, vm2)
        new_v1 = z1 ^ z2
        new_v0 = mat0neg(2, z0) ^ mat0neg(18, z1) ^ mat3neg(28, z2) ^ mat4neg(5, 0xDA442D24, new_v1)
        s[i] = new_v1
        s[(i + R - 1) % R] = new_v0
        self.i = (i + R - 1) % R
        return s[self.i]


def linear_seed(seed):
    state = []
    for _ in range(16):
        state.append(seed & MASK)
        seed = (seed * 2 + 100) & MASK
    return state


def main():
    for seed in (0, 1, 12345, 0xFFFFFFFF):
        g = Well512a(linear_seed(seed))
        values = [g.next() for _ in range(40)]
        print(f"seed {seed:#x}: first 8 = {', '.join(f'{v:#010x}u' for v in values[:8])}")
        print(f"   values 32..39 = {', '.join(f'{v:#010x}u' for v in values[32:])}")
    g = Well512a(list(range(1, 17)), 5)
    print("state 1..16, index 5:", ", ".join(f"{g.next():#010x}u" for _ in range(6)))


if __name__ == "__main__":
    main()
