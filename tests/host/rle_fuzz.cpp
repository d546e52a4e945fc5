// Any row through the coder and back through the model: every rule gives the
// row again (a coded row never carries a run past its end), a clip keeps
// exactly its first bytes, and a buffer cut anywhere and refilled gives the
// same bytes as the whole.  Then the input itself as coded data: the model
// never reads past the bytes it is given nor stores past the clip.
// Input: one byte steering the clip, then the row.
#include <cstdlib>
#include <vector>
#include "rle/rle.h"

namespace {

struct Bytes {
    const std::vector<u8>& v;
    u8 operator[](u32 i) const {
        if (i >= v.size()) std::abort();
        return v[i];
    }
};
struct Store {
    std::vector<u8> out;
    u32 limit;
    void fill(u8 b, u32 n) {
        if (out.size() + n > limit) std::abort();
        out.insert(out.end(), n, b);
    }
};

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8* p, size_t n) {
    if (n < 2) return 0;
    std::vector<u8> row(p + 1, p + n), coded;
    rle::encode(coded, row.data(), row.size());
    u32 clip = u32(p[0]) * u32(row.size()) / 255;
    for (rle::RunEnd end : {rle::RunEnd::Cut, rle::RunEnd::Carry}) {
        rle::Row r{s32(row.size()), clip, end};
        Store s{{}, clip};
        u32 pos = 0;
        check(rle::decode(Bytes{coded}, pos, u32(coded.size()), r, s));
        check(pos == coded.size() && r.left == 0);
        check(s.out == std::vector<u8>(row.begin(), row.begin() + clip));

        // Cut in two at any point and gone on with, as the menu refills.
        u32 cut = u32(p[0]) * u32(coded.size()) / 255;
        rle::Row r2{s32(row.size()), u32(row.size()), end};
        Store s2{{}, u32(row.size())};
        pos = 0;
        if (!rle::decode(Bytes{coded}, pos, cut, r2, s2)) check(rle::decode(Bytes{coded}, pos, u32(coded.size()), r2, s2));
        check(s2.out == row);
    }
    // The input as coded data, read against both rules.
    std::vector<u8> data(p + 1, p + n);
    for (rle::RunEnd end : {rle::RunEnd::Cut, rle::RunEnd::Carry}) {
        rle::Row r{s32(p[0]) * 3, clip, end};
        Store s{{}, clip};
        u32 pos = 0;
        bool done = rle::decode(Bytes{data}, pos, u32(data.size()), r, s);
        check(pos <= data.size() && (done || pos + 2 > data.size()));
    }
    return 0;
}
