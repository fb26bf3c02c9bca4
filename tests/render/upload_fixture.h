#pragma once

#include "render/gpu/fault_injection.h"
#include "render/gpu_fixture.h"
#include "render/upload_batch.h"

namespace voidhaul::test {

// A GPU test that starts without injected failures and with fresh upload counters, and ends
// without injected failures (the device's own teardown waits for the GPU).
class UploadTest : public GpuTest {
protected:
    void SetUp() override {
        GpuTest::SetUp();
        gpu::reset_fault_injection();
        screens::reset_gpu_upload_state_for_tests();
    }
    void TearDown() override {
        gpu::reset_fault_injection();
        GpuTest::TearDown();
    }
};

}  // namespace voidhaul::test
