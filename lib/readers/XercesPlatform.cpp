#include "readers/XercesPlatform.h"

#include "readers/StrX.h"

#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>

#include <iostream>

using namespace xercesc;

XercesPlatform::XercesPlatform()
{
    try {
        XMLPlatformUtils::Initialize();
        _ready = true;
    } catch (const XMLException &e) {
        std::cerr << "Error during initialization! :\n" << StrX(e.getMessage()).localForm() << std::endl;
    }
}

XercesPlatform::~XercesPlatform()
{
    if (_ready)
        XMLPlatformUtils::Terminate();
}
