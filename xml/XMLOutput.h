// Where the XML writer puts its UTF-8 text: either one string that receives
// the whole document, or a window of a fixed size that is handed to a
// writer function each time it fills, so that a document can go to a file
// while it is produced and is never held whole.
#ifndef TRVX_XML_XMLOUTPUT_H
#define TRVX_XML_XMLOUTPUT_H

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace px {

// Not copyable. Single-threaded. Exceptions from the writer function pass
// through the call that filled the window; the text handed over before
// stays handed over.
class XMLOutput {
 public:
  using Writer = std::function<void(const char* data, size_t size)>;

  // Collects the whole text; see Text().
  XMLOutput() = default;
  // Hands the text to `writer` in order, in pieces of at least `window`
  // bytes (the last one may be shorter, on Flush()). REQUIRES: writer.
  XMLOutput(Writer writer, size_t window);
  XMLOutput(const XMLOutput&) = delete;
  XMLOutput& operator=(const XMLOutput&) = delete;

  void Append(std::string_view text) {
    buffer_.append(text);
    Spill();
  }
  void Append(size_t count, char c) {
    buffer_.append(count, c);
    Spill();
  }
  void Push(char c) {
    buffer_.push_back(c);
    Spill();
  }

  // Room for at most `size` more bytes, written in place and then kept by
  // Commit(used), used <= size, before any other call.
  char* Extend(size_t size) {
    pending_ = buffer_.size();
    buffer_.resize(pending_ + size);
    return buffer_.data() + pending_;
  }
  void Commit(size_t used) {
    buffer_.resize(pending_ + used);
    Spill();
  }

  // Expects about `size` bytes in all (collecting output only).
  void Reserve(size_t size);
  // Hands everything buffered to the writer; nothing when collecting.
  void Flush();

  // The text collected so far (collecting output).
  std::string& Text() { return buffer_; }

 private:
  void Spill() {
    if (writer_ && buffer_.size() >= window_) Flush();
  }

  std::string buffer_;
  Writer writer_;
  size_t window_ = 0;
  size_t pending_ = 0;
};

}  // namespace px

#endif
