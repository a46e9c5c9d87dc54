#pragma once
// BVDeviceFacts: what the device tells about itself: the words the description texts are
// built from, and the source of the unique device identifier. The client presents itself as
// an Android device whatever machine the host runs on; fromHost() takes the hardware facts
// and a stable identifier from the host machine and keeps the Android words.

#include <cstdint>
#include <string>

namespace BV::Platform {

struct BVDeviceFacts {
    // Device
    std::string deviceKind = "Handheld";
    std::string model = "Generic Android Phone";
    std::string deviceName = "android";
    std::string platform = "Android";
    std::string systemLanguage = "English";
    // Operating system
    std::string osFamily = "Android";
    std::string osDescription = "Android OS 13 / API-33";
    // Processor and memory
    std::string processorType = "ARM64 FP ASIMD AES";
    int32_t processorCount = 8;
    int32_t processorFrequencyMhz = 2400;
    int32_t memoryMb = 7680;
    // Graphics
    std::string graphicsName = "Generic Mobile GPU";
    std::string graphicsInterface = "OpenGLES3";
    int32_t graphicsDeviceId = 0;
    std::string graphicsVendor = "Generic";
    int32_t graphicsVendorId = 0;
    std::string graphicsVersion = "OpenGL ES 3.2";
    bool graphicsMultiThreaded = true;
    int32_t shaderLevel = 50;
    int32_t maxCubemapSize = 16384;
    int32_t maxTextureSize = 16384;
    int32_t renderTargetCount = 8;
    int32_t graphicsMemoryMb = 2048;
    // The platform's unique device identifier. Empty by default: the identity then falls
    // back to the installation's own hash, so every data folder is a device of its own (two
    // test clients never share one). fromHost() gives the machine's.
    std::string uniqueDeviceId;

    // The defaults with model, processor, memory and identifier of the machine the host runs
    // on. The identifier is derived from the machine id (never the raw id), so it is stable
    // across runs and says nothing about the machine.
    static BVDeviceFacts fromHost();
};

} // namespace BV::Platform
