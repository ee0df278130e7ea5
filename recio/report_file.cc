#include "recio/report_file.h"

#include <filesystem>
#include <system_error>

#include "recio/fatal.h"

namespace pilefoot {

ReportFile::~ReportFile() {
  if (owned_ && file_) std::fclose(file_);
}

bool ReportFile::create(const std::string& path) {
  // "x": never truncate a file that appeared since it was looked for.
  file_ = std::fopen(path.c_str(), "wbx");
  if (!file_) return false;
  owned_ = true;
  path_ = path;
  std::setvbuf(file_, nullptr, _IONBF, 0);  // our own buffer is enough
  return true;
}

bool ReportFile::replace(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return false;
  file_ = std::fopen(path.c_str(), "r+b");
  if (!file_) return false;
  owned_ = true;
  path_ = path;
  cut_before_first_record_ = true;
  std::setvbuf(file_, nullptr, _IONBF, 0);
  return true;
}

void ReportFile::attach(std::FILE* stream) {
  file_ = stream;
  owned_ = false;
}

void ReportFile::start() {
  // The old contents go only once there is a new line to replace them.
  cut_before_first_record_ = false;
  std::error_code ec;
  if (std::filesystem::is_regular_file(path_, ec)) std::filesystem::resize_file(path_, 0, ec);
  if (ec) {
    failed_ = true;
    throw record_error(kWriteError, unit_, shown_name_);
  }
}

void ReportFile::record(std::string_view rec) {
  if (cut_before_first_record_) start();
  if (used_ + rec.size() + 4 > sizeof buffer_) flush();
  const char c = rec.empty() ? ' ' : rec[0];
  if (!rec.empty()) rec.remove_prefix(1);
  char* p = buffer_ + used_;
  switch (c) {
    case '0':
      if (pending_) *p++ = '\n';
      *p++ = '\n';
      break;
    case '1': *p++ = '\f'; break;
    case '+': break;
    default:
      if (pending_) *p++ = '\n';
      break;
  }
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
  const std::size_t n = used_;
  used_ = 0;
  if (std::fwrite(buffer_, 1, n, file_) != n || std::fflush(file_) != 0) {
    failed_ = true;
    throw record_error(kWriteError, unit_, shown_name_);
  }
}

void ReportFile::close() {
  if (!file_) return;
  if (pending_ && !failed_) {
    buffer_[used_++] = '\n';
    pending_ = false;
  }
  try {
    flush();
  } catch (...) {
    if (owned_) std::fclose(file_);
    file_ = nullptr;
    throw;
  }
  if (owned_ && std::fclose(file_) != 0 && !failed_) {
    file_ = nullptr;
    failed_ = true;
    throw record_error(kWriteError, unit_, shown_name_);
  }
  file_ = nullptr;
}

}  // namespace pilefoot
