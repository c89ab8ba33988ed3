#include "readers/XercesPlatform.h"

#include "readers/StrX.h"

#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>

#include <iostream>
#include <mutex>

using namespace xercesc;

namespace {

/// One Initialize, paired with its Terminate.
class Initialised {
public:
    Initialised() { XMLPlatformUtils::Initialize(); }
    ~Initialised() { XMLPlatformUtils::Terminate(); }
    Initialised(const Initialised &) = delete;
    Initialised &operator=(const Initialised &) = delete;
};

/// Keeps the platform for the rest of the process once it is up. Xerces
/// wants Initialize and Terminate called from one thread at a time, hence
/// the lock; the references themselves are counted atomically.
class ProcessPlatform {
public:
    std::shared_ptr<const void> acquire()
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        if (!_platform) {
            try {
                _platform = std::make_shared<const Initialised>();
            } catch (const XMLException &e) {
                std::cerr << "Error during initialization! :\n" << StrX(e.getMessage()).localForm() << '\n';
            }
        }
        return _platform;
    }

private:
    std::mutex _mutex;
    std::shared_ptr<const Initialised> _platform;
};

ProcessPlatform &processPlatform()
{
    static ProcessPlatform platform;
    return platform;
}

} // namespace

XercesPlatform::XercesPlatform() : _platform(processPlatform().acquire()) {}

XercesPlatform::~XercesPlatform() = default;
