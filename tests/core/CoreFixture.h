#pragma once

// The core on the in-memory backend: an application object made anew for each test, with a
// toolkit of its own, and the native objects behind the layer's.

#include "vcl/Controls.h"
#include "vcl/Forms.h"
#include "vcl/memory/MemoryBackend.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

class CoreTest : public testing::Test {
protected:
    CoreTest() {
        application_ = std::make_unique<vcl::TApplication>(argc_, argv_);
        vcl::Application->Initialize();
    }
    ~CoreTest() override { application_.reset(); }

    static vcl::memory::TMemoryWindow &Native(const vcl::TForm &form) {
        return static_cast<vcl::memory::TMemoryWindow &>(form.Native());
    }
    static vcl::memory::TMemoryControl &Native(const vcl::TControl &control) {
        return static_cast<vcl::memory::TMemoryControl &>(control.Native());
    }
    vcl::memory::TMemoryToolkit &Toolkit() const {
        return static_cast<vcl::memory::TMemoryToolkit &>(application_->Toolkit());
    }
    // Queues an event for the loop.
    void Post(std::function<void()> event) const { Toolkit().Post(std::move(event)); }

private:
    int argc_ = 1;
    char name_[12] = "CoreTests";
    char *args_[2] = {name_, nullptr};
    char **argv_ = args_;
    std::unique_ptr<vcl::TApplication> application_;
};
