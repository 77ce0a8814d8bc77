// A fixed buffer in front of a sink that takes whole blocks: the text stream under every
// build's standard output.
#ifndef TEXT_BUFFER_HPP
#define TEXT_BUFFER_HPP

// Unit is a byte or a UTF-16 unit. With crlf, each LF goes out as CR LF. sink writes a
// block and says whether all of it went out. A failed block is not retried: the text
// after it is still written in turn, and finish() reports the failure.
//
// Its first state is all zeros, so a constinit one lies in zero-filled memory.
template <typename Unit, unsigned Capacity, bool crlf, bool (*sink)(const Unit*, unsigned)>
class TextBuffer {
 public:
  void write(const Unit* text, unsigned length) {
    if constexpr (crlf) {
      for (unsigned i = 0; i < length; ++i) {
        if (text[i] == '\n') {
          put('\r');
        }
        put(text[i]);
      }
    } else {
      // Unchanged text goes over in runs as long as the room left.
      while (length > 0) {
        if (used_ == Capacity) {
          flush();
        }
        const unsigned run = length < Capacity - used_ ? length : Capacity - used_;
        for (unsigned i = 0; i < run; ++i) {
          units_[used_ + i] = text[i];
        }
        used_ += run;
        text += run;
        length -= run;
      }
    }
  }

  // Hands the sink what is left; true if every block went out. Leaves the buffer as new.
  bool finish() {
    flush();
    const bool ok = !failed_;
    failed_ = false;
    return ok;
  }

 private:
  void put(Unit unit) {
    if (used_ == Capacity) {
      flush();
    }
    units_[used_++] = unit;
  }

  void flush() {
    if (used_ != 0 && !sink(units_, used_)) {
      failed_ = true;
    }
    used_ = 0;
  }

  Unit units_[Capacity]{};
  unsigned used_ = 0;
  bool failed_ = false;
};

#endif
