#include "recio/report_file.h"

#include <cstring>

#include "recio/fatal.h"

namespace pilefoot {

void ReportFile::record(std::string_view rec) {
  if (used_ + rec.size() + 4 > block_) flush();
  const char c = rec.empty() ? ' ' : rec[0];
  if (!rec.empty()) rec.remove_prefix(1);
  char* p = line_ends(c, buffer_ + used_);
  std::memcpy(p, rec.data(), rec.size());
  p += rec.size();
  *p++ = '\r';
  used_ = p - buffer_;
  pending_ = true;
}

void ReportFile::flush() {
  if (used_ == 0 || failed_) {
    used_ = 0;
    return;
  }
  if (memory_) {
    memory_->append(buffer_, used_);
    used_ = 0;
    return;
  }
  const std::size_t n = used_;
  used_ = 0;
  if (std::fwrite(buffer_, 1, n, out_.file()) != n) {
    failed_ = true;
    throw record_error(kWriteError, unit_, shown_name_);
  }
}

void ReportFile::append(std::string_view bytes, bool records) {
  if (failed_ || bytes.empty()) return;
  pending_ = pending_ || records;
  // A small part joins the block being filled; a large one goes to the file
  // as it is, without a copy.
  if (used_ + bytes.size() <= block_ && (bytes.size() < kDirectPart || memory_)) {
    std::memcpy(buffer_ + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
    return;
  }
  flush();
  if (std::fwrite(bytes.data(), 1, bytes.size(), out_.file()) != bytes.size()) {
    failed_ = true;
    throw record_error(kWriteError, unit_, shown_name_);
  }
}

void ReportFile::close() {
  if (closed_ || !out_.file()) return;
  closed_ = true;
  if (pending_ && !failed_) buffer_[used_++] = '\n';
  // A report the system refused to take whole never replaces the old one.
  try {
    flush();
  } catch (...) {
    out_.finish(false);
    throw;
  }
  if (failed_) {
    out_.finish(false);
  } else if (!out_.finish(pending_)) {
    failed_ = true;
    throw record_error(kWriteError, unit_, shown_name_);
  }
}

}  // namespace pilefoot
