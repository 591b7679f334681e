#pragma once

#include <memory>
#include <string>

#include "sim/SimDriver.h"
#include "tests/support/scene/GameFixture.h"

namespace hexolo::testing {

// The game scene with the driver on it, as hexolo-sim plays it (users link sim).
class DriverFixture : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        driver = std::make_unique<SimDriver>(world(), scene, &clock);
    }
    void TearDown() override {
        driver.reset();
        GameFixture::TearDown();
    }
    // The driver's answer to one command; empty when it gives none.
    std::string Run(const std::string& line) { return driver->Execute(line).value_or(""); }

    std::unique_ptr<SimDriver> driver;
};

}  // namespace hexolo::testing
