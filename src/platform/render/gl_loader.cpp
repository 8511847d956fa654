// libepoxy is opened the first time the game draws with OpenGL, not when it
// starts: relocating its thousands of GL entry points cost every run, headless
// ones included, about a millisecond at exec. The GL code calls through
// epoxy's pointers (glClear is epoxy_glClear); the game defines the ones it
// uses here, each a stand-in that calls through the library's own pointer of
// that name, which epoxy keeps pointing at the driver's function. A GL call
// the game starts to make without a line below fails to link, loudly.
#include <dlfcn.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

namespace {

// The soname with its major version, as the runtime package installs it; the plain .so name
// usually comes with development packages alone.
constexpr const char* kLibrary = "libepoxy.so.0";

// The library, opened on first use; null (said once on stderr) when it cannot be.
void* library() {
  // A function-local static runs the lambda once, even if two threads arrive together. A failed
  // open is remembered too: later calls get the same null without another attempt or message.
  static void* const handle = [] {
    // RTLD_NOW resolves the library's own references here, so a broken one fails at this call and
    // not in the middle of a frame. RTLD_LOCAL keeps its symbols out of the global scope, where
    // names equal to the ones defined below would otherwise be offered to later lookups.
    void* h = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!h) std::fprintf(stderr, "chainfling: cannot load %s (%s)\n", kLibrary, dlerror());
    return h;
  }();
  return handle;
}

// A symbol's name as a template argument.
template <std::size_t N>
struct Name {
  // Public, because a class used as a template argument may have no private members. N counts the
  // closing zero, so "epoxy_glClear" makes N 14 and the text can go to dlsym as it is.
  char text[N];
  // Not explicit, so that a string literal written as a template argument converts to a Name and
  // the compiler deduces N from it.
  constexpr Name(const char (&s)[N]) { std::copy_n(s, N, text); }
};

// The library's pointer variable of that name. Past the version check the
// library is open; a missing pointer is a broken install.
void* pointerNamed(const char* name) {
  // For the GL entry points dlsym returns the address of epoxy's pointer variable, not of a
  // function, so the caller has to dereference it once more before calling.
  void* p = library() ? dlsym(library(), name) : nullptr;
  if (!p) {
    std::fprintf(stderr, "chainfling: %s has no %s\n", kLibrary, name);
    // A forwarder has no sensible result to give without its function, so the run ends here and
    // pointerNamed() never returns null.
    std::abort();
  }
  return p;
}

// Declared without a body: a type that is not a plain function pointer matches no specialisation
// and stops the build.
template <Name name, class F>
struct Forward;

// Splits the pointer type into result and parameters, so one template serves every signature in
// the table below. The name is part of the type, which gives each GL call its own function and its
// own cached lookup.
template <Name name, class R, class... A>
struct Forward<name, R (*)(A...)> {
  static R call(A... args) {
    // Looked up on the first call and kept. After that a call costs the check of the static's
    // guard and two indirections.
    static auto* const real = static_cast<R (**)(A...)>(pointerNamed(name.text));
    // The variable is read afresh on each call and its value is not cached: epoxy starts it at a
    // resolver and overwrites it with the driver's function once that is known. The return also
    // compiles when R is void.
    return (*real)(args...);
  }
};

// A constant expression, so the pointers below are filled in at compile time. They need no
// start-up code, do not depend on initialisation order and do not open the library.
template <Name name, class F>
constexpr F forward = &Forward<name, F>::call;

}  // namespace

extern "C" {

// Without the library there is no desktop GL: the renderer says so and the window does not open.
bool epoxy_is_desktop_gl(void) {
  // Tested first because dlsym with a null handle would search the default scope on common
  // platforms and could find this very function, which would then call itself.
  if (!library()) return false;
  // This is an ordinary function in the library, so the symbol's address is cast and called
  // directly, without the extra dereference the GL pointers need. A missing symbol counts as no
  // desktop GL.
  static const auto f = reinterpret_cast<bool (*)()>(dlsym(library(), "epoxy_is_desktop_gl"));
  return f && f();
}

int epoxy_gl_version(void) {
  // Zero lies below any version a caller could ask for, so GlRenderer::create() refuses it like a
  // driver that is too old.
  if (!library()) return 0;
  // The result is ten times the major version plus the minor, so 33 stands for OpenGL 3.3. A
  // context must be current when it is called.
  static const auto f = reinterpret_cast<int (*)()>(dlsym(library(), "epoxy_gl_version"));
  return f ? f() : 0;
}

// Each entry takes its type from epoxy's header through decltype, so a signature cannot drift from
// the declaration. The string is the one part the compiler does not check: glBindBuffer and
// glBindTexture share a signature, and swapping their strings would build and then call the wrong
// function.
decltype(epoxy_glActiveTexture) epoxy_glActiveTexture = forward<"epoxy_glActiveTexture", decltype(epoxy_glActiveTexture)>;
decltype(epoxy_glAttachShader) epoxy_glAttachShader = forward<"epoxy_glAttachShader", decltype(epoxy_glAttachShader)>;
decltype(epoxy_glBindBuffer) epoxy_glBindBuffer = forward<"epoxy_glBindBuffer", decltype(epoxy_glBindBuffer)>;
decltype(epoxy_glBindFramebuffer) epoxy_glBindFramebuffer = forward<"epoxy_glBindFramebuffer", decltype(epoxy_glBindFramebuffer)>;
decltype(epoxy_glBindRenderbuffer) epoxy_glBindRenderbuffer = forward<"epoxy_glBindRenderbuffer", decltype(epoxy_glBindRenderbuffer)>;
decltype(epoxy_glBindTexture) epoxy_glBindTexture = forward<"epoxy_glBindTexture", decltype(epoxy_glBindTexture)>;
decltype(epoxy_glBindVertexArray) epoxy_glBindVertexArray = forward<"epoxy_glBindVertexArray", decltype(epoxy_glBindVertexArray)>;
decltype(epoxy_glBlendFuncSeparate) epoxy_glBlendFuncSeparate = forward<"epoxy_glBlendFuncSeparate", decltype(epoxy_glBlendFuncSeparate)>;
decltype(epoxy_glBlitFramebuffer) epoxy_glBlitFramebuffer = forward<"epoxy_glBlitFramebuffer", decltype(epoxy_glBlitFramebuffer)>;
decltype(epoxy_glBufferData) epoxy_glBufferData = forward<"epoxy_glBufferData", decltype(epoxy_glBufferData)>;
decltype(epoxy_glCheckFramebufferStatus) epoxy_glCheckFramebufferStatus = forward<"epoxy_glCheckFramebufferStatus", decltype(epoxy_glCheckFramebufferStatus)>;
// A call traced through: glClear(mask) is a macro for epoxy_glClear, which points at Forward::call
// for that name; this finds epoxy's variable on first use and passes the mask to the function
// stored there.
decltype(epoxy_glClear) epoxy_glClear = forward<"epoxy_glClear", decltype(epoxy_glClear)>;
decltype(epoxy_glClearColor) epoxy_glClearColor = forward<"epoxy_glClearColor", decltype(epoxy_glClearColor)>;
decltype(epoxy_glCompileShader) epoxy_glCompileShader = forward<"epoxy_glCompileShader", decltype(epoxy_glCompileShader)>;
decltype(epoxy_glCreateProgram) epoxy_glCreateProgram = forward<"epoxy_glCreateProgram", decltype(epoxy_glCreateProgram)>;
decltype(epoxy_glCreateShader) epoxy_glCreateShader = forward<"epoxy_glCreateShader", decltype(epoxy_glCreateShader)>;
decltype(epoxy_glCullFace) epoxy_glCullFace = forward<"epoxy_glCullFace", decltype(epoxy_glCullFace)>;
decltype(epoxy_glDeleteBuffers) epoxy_glDeleteBuffers = forward<"epoxy_glDeleteBuffers", decltype(epoxy_glDeleteBuffers)>;
decltype(epoxy_glDeleteFramebuffers) epoxy_glDeleteFramebuffers = forward<"epoxy_glDeleteFramebuffers", decltype(epoxy_glDeleteFramebuffers)>;
decltype(epoxy_glDeleteProgram) epoxy_glDeleteProgram = forward<"epoxy_glDeleteProgram", decltype(epoxy_glDeleteProgram)>;
decltype(epoxy_glDeleteRenderbuffers) epoxy_glDeleteRenderbuffers = forward<"epoxy_glDeleteRenderbuffers", decltype(epoxy_glDeleteRenderbuffers)>;
decltype(epoxy_glDeleteShader) epoxy_glDeleteShader = forward<"epoxy_glDeleteShader", decltype(epoxy_glDeleteShader)>;
decltype(epoxy_glDeleteTextures) epoxy_glDeleteTextures = forward<"epoxy_glDeleteTextures", decltype(epoxy_glDeleteTextures)>;
decltype(epoxy_glDeleteVertexArrays) epoxy_glDeleteVertexArrays = forward<"epoxy_glDeleteVertexArrays", decltype(epoxy_glDeleteVertexArrays)>;
decltype(epoxy_glDepthFunc) epoxy_glDepthFunc = forward<"epoxy_glDepthFunc", decltype(epoxy_glDepthFunc)>;
decltype(epoxy_glDepthMask) epoxy_glDepthMask = forward<"epoxy_glDepthMask", decltype(epoxy_glDepthMask)>;
decltype(epoxy_glDisable) epoxy_glDisable = forward<"epoxy_glDisable", decltype(epoxy_glDisable)>;
decltype(epoxy_glDisableVertexAttribArray) epoxy_glDisableVertexAttribArray = forward<"epoxy_glDisableVertexAttribArray", decltype(epoxy_glDisableVertexAttribArray)>;
decltype(epoxy_glDrawArrays) epoxy_glDrawArrays = forward<"epoxy_glDrawArrays", decltype(epoxy_glDrawArrays)>;
decltype(epoxy_glDrawArraysInstanced) epoxy_glDrawArraysInstanced = forward<"epoxy_glDrawArraysInstanced", decltype(epoxy_glDrawArraysInstanced)>;
decltype(epoxy_glDrawBuffer) epoxy_glDrawBuffer = forward<"epoxy_glDrawBuffer", decltype(epoxy_glDrawBuffer)>;
decltype(epoxy_glDrawElements) epoxy_glDrawElements = forward<"epoxy_glDrawElements", decltype(epoxy_glDrawElements)>;
decltype(epoxy_glDrawElementsInstanced) epoxy_glDrawElementsInstanced = forward<"epoxy_glDrawElementsInstanced", decltype(epoxy_glDrawElementsInstanced)>;
decltype(epoxy_glEnable) epoxy_glEnable = forward<"epoxy_glEnable", decltype(epoxy_glEnable)>;
decltype(epoxy_glEnableVertexAttribArray) epoxy_glEnableVertexAttribArray = forward<"epoxy_glEnableVertexAttribArray", decltype(epoxy_glEnableVertexAttribArray)>;
decltype(epoxy_glFramebufferRenderbuffer) epoxy_glFramebufferRenderbuffer = forward<"epoxy_glFramebufferRenderbuffer", decltype(epoxy_glFramebufferRenderbuffer)>;
decltype(epoxy_glFramebufferTexture2D) epoxy_glFramebufferTexture2D = forward<"epoxy_glFramebufferTexture2D", decltype(epoxy_glFramebufferTexture2D)>;
decltype(epoxy_glFrontFace) epoxy_glFrontFace = forward<"epoxy_glFrontFace", decltype(epoxy_glFrontFace)>;
decltype(epoxy_glGenBuffers) epoxy_glGenBuffers = forward<"epoxy_glGenBuffers", decltype(epoxy_glGenBuffers)>;
decltype(epoxy_glGenFramebuffers) epoxy_glGenFramebuffers = forward<"epoxy_glGenFramebuffers", decltype(epoxy_glGenFramebuffers)>;
decltype(epoxy_glGenRenderbuffers) epoxy_glGenRenderbuffers = forward<"epoxy_glGenRenderbuffers", decltype(epoxy_glGenRenderbuffers)>;
decltype(epoxy_glGenTextures) epoxy_glGenTextures = forward<"epoxy_glGenTextures", decltype(epoxy_glGenTextures)>;
decltype(epoxy_glGenVertexArrays) epoxy_glGenVertexArrays = forward<"epoxy_glGenVertexArrays", decltype(epoxy_glGenVertexArrays)>;
// One of the entries with a result: R is GLenum here, and the forwarder hands the driver's value
// back unchanged.
decltype(epoxy_glGetError) epoxy_glGetError = forward<"epoxy_glGetError", decltype(epoxy_glGetError)>;
decltype(epoxy_glGetIntegerv) epoxy_glGetIntegerv = forward<"epoxy_glGetIntegerv", decltype(epoxy_glGetIntegerv)>;
decltype(epoxy_glGetProgramInfoLog) epoxy_glGetProgramInfoLog = forward<"epoxy_glGetProgramInfoLog", decltype(epoxy_glGetProgramInfoLog)>;
decltype(epoxy_glGetProgramiv) epoxy_glGetProgramiv = forward<"epoxy_glGetProgramiv", decltype(epoxy_glGetProgramiv)>;
decltype(epoxy_glGetShaderInfoLog) epoxy_glGetShaderInfoLog = forward<"epoxy_glGetShaderInfoLog", decltype(epoxy_glGetShaderInfoLog)>;
decltype(epoxy_glGetShaderiv) epoxy_glGetShaderiv = forward<"epoxy_glGetShaderiv", decltype(epoxy_glGetShaderiv)>;
decltype(epoxy_glGetString) epoxy_glGetString = forward<"epoxy_glGetString", decltype(epoxy_glGetString)>;
decltype(epoxy_glGetUniformLocation) epoxy_glGetUniformLocation = forward<"epoxy_glGetUniformLocation", decltype(epoxy_glGetUniformLocation)>;
decltype(epoxy_glLinkProgram) epoxy_glLinkProgram = forward<"epoxy_glLinkProgram", decltype(epoxy_glLinkProgram)>;
decltype(epoxy_glPixelStorei) epoxy_glPixelStorei = forward<"epoxy_glPixelStorei", decltype(epoxy_glPixelStorei)>;
decltype(epoxy_glPolygonOffset) epoxy_glPolygonOffset = forward<"epoxy_glPolygonOffset", decltype(epoxy_glPolygonOffset)>;
decltype(epoxy_glReadBuffer) epoxy_glReadBuffer = forward<"epoxy_glReadBuffer", decltype(epoxy_glReadBuffer)>;
decltype(epoxy_glReadPixels) epoxy_glReadPixels = forward<"epoxy_glReadPixels", decltype(epoxy_glReadPixels)>;
decltype(epoxy_glRenderbufferStorageMultisample) epoxy_glRenderbufferStorageMultisample = forward<"epoxy_glRenderbufferStorageMultisample", decltype(epoxy_glRenderbufferStorageMultisample)>;
decltype(epoxy_glShaderSource) epoxy_glShaderSource = forward<"epoxy_glShaderSource", decltype(epoxy_glShaderSource)>;
decltype(epoxy_glTexImage2D) epoxy_glTexImage2D = forward<"epoxy_glTexImage2D", decltype(epoxy_glTexImage2D)>;
decltype(epoxy_glTexParameteri) epoxy_glTexParameteri = forward<"epoxy_glTexParameteri", decltype(epoxy_glTexParameteri)>;
decltype(epoxy_glTexParameteriv) epoxy_glTexParameteriv = forward<"epoxy_glTexParameteriv", decltype(epoxy_glTexParameteriv)>;
decltype(epoxy_glTexSubImage2D) epoxy_glTexSubImage2D = forward<"epoxy_glTexSubImage2D", decltype(epoxy_glTexSubImage2D)>;
decltype(epoxy_glUniform1f) epoxy_glUniform1f = forward<"epoxy_glUniform1f", decltype(epoxy_glUniform1f)>;
decltype(epoxy_glUniform1i) epoxy_glUniform1i = forward<"epoxy_glUniform1i", decltype(epoxy_glUniform1i)>;
decltype(epoxy_glUniform2f) epoxy_glUniform2f = forward<"epoxy_glUniform2f", decltype(epoxy_glUniform2f)>;
decltype(epoxy_glUniform3f) epoxy_glUniform3f = forward<"epoxy_glUniform3f", decltype(epoxy_glUniform3f)>;
decltype(epoxy_glUniform4f) epoxy_glUniform4f = forward<"epoxy_glUniform4f", decltype(epoxy_glUniform4f)>;
decltype(epoxy_glUniformMatrix4fv) epoxy_glUniformMatrix4fv = forward<"epoxy_glUniformMatrix4fv", decltype(epoxy_glUniformMatrix4fv)>;
decltype(epoxy_glUseProgram) epoxy_glUseProgram = forward<"epoxy_glUseProgram", decltype(epoxy_glUseProgram)>;
decltype(epoxy_glVertexAttrib4f) epoxy_glVertexAttrib4f = forward<"epoxy_glVertexAttrib4f", decltype(epoxy_glVertexAttrib4f)>;
// Core since OpenGL 3.3, which is the version GlRenderer::create() insists on. An entry for a
// newer function would need a version check of its own before it is called.
decltype(epoxy_glVertexAttribDivisor) epoxy_glVertexAttribDivisor = forward<"epoxy_glVertexAttribDivisor", decltype(epoxy_glVertexAttribDivisor)>;
decltype(epoxy_glVertexAttribPointer) epoxy_glVertexAttribPointer = forward<"epoxy_glVertexAttribPointer", decltype(epoxy_glVertexAttribPointer)>;
decltype(epoxy_glViewport) epoxy_glViewport = forward<"epoxy_glViewport", decltype(epoxy_glViewport)>;

}  // extern "C"
