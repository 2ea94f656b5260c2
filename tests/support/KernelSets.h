// A test parameterised over the pixel kernels: once with the SSE2 set and,
// where the processor has it, once with the AVX2 set, so that both are held
// to the same rule on one machine.
#pragma once

#include <gtest/gtest.h>

#include "platform/BlitKernels.h"

namespace testsupport {

class KernelSetTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (GetParam() && !platform::blit::Avx2Kernels()) GTEST_SKIP() << "no AVX2 on this processor";
        platform::blit::SetAvx2Kernels(GetParam());
    }
    void TearDown() override { platform::blit::SetAvx2Kernels(true); }
};

inline std::string KernelSetName(const ::testing::TestParamInfo<bool>& info) { return info.param ? "avx2" : "sse2"; }

}  // namespace testsupport
