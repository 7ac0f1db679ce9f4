// The bomb's deflate stream is one flushed segment of zeros repeated: after a full
// flush a segment is byte aligned and refers to nothing before it, so copies of it
// chain into one valid stream, ended by an empty final block.
#include "tests/support/archive_fixtures.h"

#include <archive.h>
#include <archive_entry.h>
#include <zlib.h>

#include <cstring>
#include <stdexcept>

namespace {

// libarchive's write callback. `data` is the ArchiveBytes given to archive_write_open. Returning
// the full length tells libarchive that every byte was taken.
la_ssize_t Append(archive*, void* data, const void* buffer, size_t length) {
    auto* out = static_cast<ArchiveBytes*>(data);
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    out->insert(out->end(), bytes, bytes + length);
    return static_cast<la_ssize_t>(length);
}

// ARCHIVE_OK and ARCHIVE_WARN pass. ARCHIVE_FAILED and ARCHIVE_FATAL throw with libarchive's own
// message.
void Check(archive* writer, int status) {
    if (status < ARCHIVE_WARN) throw std::runtime_error(archive_error_string(writer));
}

// Low byte first. Only the low 16 bits of `value` are written.
void PutLe16(ArchiveBytes& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void PutLe32(ArchiveBytes& out, uint32_t value) {
    PutLe16(out, value & 0xFFFF);
    PutLe16(out, value >> 16);
}

}  // namespace

ArchiveBytes WriteArchive(ArchiveKind kind, const std::vector<ArchiveMember>& members) {
    ArchiveBytes out;
    archive* writer = archive_write_new();
    switch (kind) {
        case ArchiveKind::zipStored:
            Check(writer, archive_write_set_format_zip(writer));
            Check(writer, archive_write_set_options(writer, "zip:compression=store"));
            break;
        case ArchiveKind::zipDeflated:
            Check(writer, archive_write_set_format_zip(writer));
            Check(writer, archive_write_set_options(writer, "zip:compression=deflate"));
            break;
        case ArchiveKind::zip64:
            Check(writer, archive_write_set_format_zip(writer));
            Check(writer, archive_write_set_options(writer, "zip:zip64"));
            break;
        case ArchiveKind::zipPassword:
            Check(writer, archive_write_set_format_zip(writer));
            Check(writer, archive_write_set_options(writer, "zip:encryption=zipcrypt"));
            Check(writer, archive_write_set_passphrase(writer, "kestrel"));
            break;
        case ArchiveKind::sevenZip:
            Check(writer, archive_write_set_format_7zip(writer));
            Check(writer, archive_write_set_options(writer, "7zip:compression=lzma2"));
            break;
        case ArchiveKind::tarGz:
            Check(writer, archive_write_set_format_pax_restricted(writer));
            Check(writer, archive_write_add_filter_gzip(writer));
            break;
    }
    // Without this, the writer pads its last block (a tar to a full block), and the bytes would
    // not end where the format ends.
    Check(writer, archive_write_set_bytes_in_last_block(writer, 1));
    // `out` is the client data that Append receives. No open or close callbacks are needed.
    Check(writer, archive_write_open(writer, &out, nullptr, Append, nullptr));
    for (const ArchiveMember& member : members) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, member.name.c_str());
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_perm(entry, 0644);
        archive_entry_set_size(entry, static_cast<la_int64_t>(member.bytes.size()));
        Check(writer, archive_write_header(writer, entry));
        // An empty member gets its header only, with size 0 and no data call.
        if (!member.bytes.empty()) {
            const la_ssize_t written = archive_write_data(writer, member.bytes.data(), member.bytes.size());
            // A short write becomes a throw through Check, carrying libarchive's error text.
            if (written != static_cast<la_ssize_t>(member.bytes.size())) Check(writer, ARCHIVE_FATAL);
        }
        archive_entry_free(entry);
    }
    Check(writer, archive_write_close(writer));
    archive_write_free(writer);
    return out;
}

ArchiveBytes ZipBomb(const std::string& name, uint64_t inflatedSize) {
    const size_t segmentSize = 1 << 20;
    // The size must be whole 1 MiB segments and below 2^32, so it fits the 32-bit size fields with
    // no zip64. For example, 3 << 20 is accepted and (3 << 20) + 1 throws.
    if (inflatedSize % segmentSize != 0 || inflatedSize >= (uint64_t(1) << 32)) throw std::invalid_argument("size");
    const std::vector<uint8_t> zeros(segmentSize, 0);

    z_stream stream = {};
    // Negative window bits give raw deflate with no zlib header or trailer, which is how a zip
    // entry stores its data.
    if (deflateInit2(&stream, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK) throw std::runtime_error("zlib");
    // The buffer is sized from deflateBound with spare room, so the single deflate call below can
    // write the whole segment.
    std::vector<uint8_t> segment(deflateBound(&stream, segmentSize) + 64);
    stream.next_in = const_cast<Bytef*>(zeros.data());
    stream.avail_in = segmentSize;
    stream.next_out = segment.data();
    stream.avail_out = static_cast<uInt>(segment.size());
    deflate(&stream, Z_FULL_FLUSH);
    // Trims the buffer to the bytes deflate actually wrote.
    segment.resize(segment.size() - stream.avail_out);
    deflateEnd(&stream);
    const uint8_t finalEmptyBlock[] = {0x03, 0x00};  // BFINAL=1, fixed codes, end of block

    ArchiveBytes data;
    uLong crc = crc32(0, nullptr, 0);
    // The CRC of one segment of zeros, computed once.
    const uLong segmentCrc = crc32(0, zeros.data(), segmentSize);
    // One copy of the segment per MiB: a 3 MiB bomb is three copies, and crc32_combine builds the
    // CRC of all 3 MiB without holding them.
    for (uint64_t done = 0; done < inflatedSize; done += segmentSize) {
        data.insert(data.end(), segment.begin(), segment.end());
        crc = crc32_combine(crc, segmentCrc, static_cast<z_off_t>(segmentSize));
    }
    data.insert(data.end(), finalEmptyBlock, finalEmptyBlock + sizeof finalEmptyBlock);

    ArchiveBytes zip;
    // The fields that the local header and the central directory header share, in the same order.
    // Both give the same CRC, compressed size and inflated size.
    auto common = [&] {
        PutLe16(zip, 20);  // version needed
        PutLe16(zip, 0);   // flags
        PutLe16(zip, 8);   // deflate
        PutLe32(zip, 0);   // time and date
        PutLe32(zip, static_cast<uint32_t>(crc));
        PutLe32(zip, static_cast<uint32_t>(data.size()));
        PutLe32(zip, static_cast<uint32_t>(inflatedSize));
        // The name length is a 16-bit field.
        PutLe16(zip, static_cast<uint32_t>(name.size()));
        PutLe16(zip, 0);  // extra field length
    };
    PutLe32(zip, 0x04034B50);  // local file header
    common();
    zip.insert(zip.end(), name.begin(), name.end());
    zip.insert(zip.end(), data.begin(), data.end());
    // The central directory starts right after the single entry's data. The end record points back
    // to it.
    const uint32_t directoryStart = static_cast<uint32_t>(zip.size());
    PutLe32(zip, 0x02014B50);  // central directory header
    PutLe16(zip, 20);          // version made by
    common();
    PutLe16(zip, 0);  // comment length
    PutLe16(zip, 0);  // disk number
    PutLe16(zip, 0);  // internal attributes
    PutLe32(zip, 0);  // external attributes
    // The local header is at offset 0 because the zip begins with it.
    PutLe32(zip, 0);  // local header offset
    zip.insert(zip.end(), name.begin(), name.end());
    const uint32_t directorySize = static_cast<uint32_t>(zip.size()) - directoryStart;
    PutLe32(zip, 0x06054B50);  // end of central directory
    // Disk numbers 0 and 0, one entry on this disk and one in all, then the directory's size and
    // start, and a comment length of 0.
    PutLe16(zip, 0);
    PutLe16(zip, 0);
    PutLe16(zip, 1);
    PutLe16(zip, 1);
    PutLe32(zip, directorySize);
    PutLe32(zip, directoryStart);
    PutLe16(zip, 0);
    return zip;
}
