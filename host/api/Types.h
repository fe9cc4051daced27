// The plain C types that several groups of the host API share: handles,
// booleans, sizes, the image description and sink, the routine types the
// definition groups register, and what the widget groups share (rectangles,
// text alignment, keyboard modifiers, sinks for texts and handles handed back).
// Includes nothing of the module.
//
//  - api_handle is an opaque address. Handles the host creates for the module
//    (file instances, threads, cloned instances) are released with
//    Global/DestroyObject when the module no longer needs them; the console
//    and file formats are permanent and never released. Handles the module
//    gives out (process, parameter, instance) are the addresses of the
//    module's own objects and are handed back unchanged.
//  - api_bool is 0 or 1. Texts: const char* is 8-bit (identifiers, hints);
//    const char16_t* is NUL-terminated UTF-16.
//  - Lengths and row counts are unsigned 64-bit.
#ifndef TRVX_HOST_API_TYPES_H
#define TRVX_HOST_API_TYPES_H

#include <cstddef>
#include <cstdint>

extern "C" {

typedef void* api_handle;
typedef int32_t api_bool;
typedef uint64_t api_size;

// Host API version this module is built for.
enum { API_VERSION = 387 };

// Colour spaces of image descriptions and sinks.
enum { API_COLORSPACE_GRAY = 1, API_COLORSPACE_RGB = 2 };

// One image of an open file, as "FileFormat/GetImageDescription" reports it.
typedef struct api_image_info {
  uint32_t width;
  uint32_t height;
  uint32_t numberOfChannels;   // nominal + alpha channels
  int32_t colorSpace;          // API_COLORSPACE_*
  uint32_t bitsPerSample;
  api_bool floatSample;
} api_image_info;

// Where "FileFormat/ReadImage" puts pixels. The host calls allocate once with
// the image geometry; the module returns storage for numberOfChannels planes
// of width*height floats each, contiguous and planar (plane k starts at
// k*width*height), or null to refuse. The host then fills every sample.
typedef struct api_image_sink {
  void* context;
  float* (*allocate)(void* context, uint32_t width, uint32_t height,
                     uint32_t numberOfChannels, int32_t colorSpace);
} api_image_sink;

// Resolver handed to InitializePixInsightModule: address of a host function by
// its "Group/Function" name, or null when the host has none of that name.
typedef void* (*api_function_resolver)(const char* name);

// Texts and handles handed back by a host function: the host calls the sink
// once per item, in order, before the function returns; `text` is
// NUL-terminated UTF-16 and valid during that call only.
typedef void (*api_text_sink)(void* context, const char16_t* text);
typedef void (*api_handle_sink)(void* context, api_handle object);

// A rectangle in device pixels: x0, y0 inclusive, x1, y1 exclusive.
typedef struct api_rect {
  int32_t x0;
  int32_t y0;
  int32_t x1;
  int32_t y1;
} api_rect;

// Text alignment bits: one horizontal and one vertical may be combined.
enum {
  API_TEXT_ALIGN_LEFT = 0x01,
  API_TEXT_ALIGN_RIGHT = 0x02,
  API_TEXT_ALIGN_HCENTER = 0x04,
  API_TEXT_ALIGN_JUSTIFY = 0x08,
  API_TEXT_ALIGN_TOP = 0x20,
  API_TEXT_ALIGN_BOTTOM = 0x40,
  API_TEXT_ALIGN_VCENTER = 0x80
};

// Keyboard modifier bits (Global/GetKeyboardModifiers, file drag and drop).
// Meta is the Command key on macOS; elsewhere the host says which key it is.
enum {
  API_KEYMOD_SHIFT = 0x08,
  API_KEYMOD_CONTROL = 0x10,
  API_KEYMOD_META = 0x20,
  API_KEYMOD_ALT = 0x40
};

// Module routines.
typedef void (*api_module_routine)(void);
typedef void* (*api_module_allocation_routine)(api_size size);
typedef void (*api_module_deallocation_routine)(void* block);

// Process routines (handles: process = MetaProcess, instance = instance object).
typedef void (*api_process_class_init_routine)(api_handle process);
typedef api_handle (*api_process_create_routine)(api_handle process);
typedef void (*api_instance_routine)(api_handle instance);
typedef api_handle (*api_instance_clone_routine)(api_handle instance);
typedef api_bool (*api_instance_set_server_routine)(api_handle instance, api_handle server);
typedef api_bool (*api_instance_assign_routine)(api_handle dst, api_handle src);
typedef api_bool (*api_instance_bool_routine)(api_handle instance);
typedef api_bool (*api_instance_validation_routine)(api_handle instance, char16_t* message,
                                                    uint32_t capacity);
typedef int32_t (*api_process_command_line_routine)(api_handle process, int32_t argc,
                                                    const char16_t** argv);
typedef api_bool (*api_process_bool_routine)(api_handle process);
typedef api_bool (*api_view_validation_routine)(api_handle view, api_handle instance,
                                                char16_t* message, uint32_t capacity);
typedef api_bool (*api_mask_validation_routine)(api_handle view, api_handle window,
                                                api_handle instance);
typedef api_bool (*api_view_bool_routine)(api_handle view, api_handle instance);
typedef uint32_t (*api_view_undo_routine)(api_handle view, api_handle instance);
typedef void (*api_view_routine)(api_handle view, api_handle instance);
typedef api_bool (*api_image_validation_routine)(api_handle image, api_handle instance,
                                                 char16_t* message, uint32_t capacity);
typedef api_bool (*api_image_execution_routine)(api_handle image, api_handle instance,
                                                const char* hints);
typedef api_handle (*api_process_interface_routine)(api_handle process);
typedef api_handle (*api_instance_interface_routine)(api_handle instance);
typedef api_bool (*api_instance_interface_validation_routine)(api_handle instance,
                                                              api_handle interface);
typedef api_bool (*api_process_ipc_routine)(api_handle process, uint32_t messageId,
                                            const char* instanceId, const char16_t* parameters);
typedef int32_t (*api_process_ipc_status_routine)(api_handle process, uint32_t messageId,
                                                  const char* instanceId,
                                                  const char16_t* parameters);

// Parameter routines (handles: instance, parameter descriptor; row for columns).
typedef void* (*api_parameter_lock_routine)(api_handle instance, api_handle parameter,
                                            api_size row);
typedef void (*api_parameter_unlock_routine)(api_handle instance, api_handle parameter,
                                             api_size row);
typedef api_bool (*api_parameter_validation_routine)(const void* value, api_handle instance,
                                                     api_handle parameter, api_size row);
typedef api_bool (*api_parameter_allocation_routine)(api_size length, api_handle instance,
                                                     api_handle parameter, api_size row);
typedef api_size (*api_parameter_length_routine)(api_handle instance, api_handle parameter,
                                                 api_size row);

}  // extern "C"

#endif  // TRVX_HOST_API_TYPES_H
