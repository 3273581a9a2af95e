#!/usr/bin/env python3
"""Takes the builder out of a package: `normalize_archive.py FILE...`, or
packs a folder's files into a zip the same way, inside one folder of the
zip: `normalize_archive.py --zip-folder FOLDER NAME [FOLDER NAME ...] OUT.zip`.

CPack writes the members of a .tar.gz or .zip in the order the file system
lists the staged files, each with the owner of the staged file, which is
whoever built it, and the three members of a .deb with modes from the
builder's umask. This rewrites the archives' members sorted by name (a
folder before what it holds) with the same contents and modes, owned by root,
dated SOURCE_DATE_EPOCH (UTC), and compressed with no name or time of their
own, and gives the .deb's members mode 0644, so that a package is the same
bytes whoever builds it, wherever and whenever.
"""
import gzip
import io
import os
import sys
import tarfile
import time
import zipfile


def normalize_tarball(path, source_time):
    with tarfile.open(path, 'r:gz') as original:
        members = [(member, original.extractfile(member).read() if member.isfile() else None)
                   for member in sorted(original.getmembers(), key=lambda member: member.name)]
    packed = io.BytesIO()
    with tarfile.open(fileobj=packed, mode='w', format=tarfile.PAX_FORMAT) as tarball:
        for member, data in members:
            member.uid = member.gid = 0
            member.uname = member.gname = 'root'
            member.mtime = source_time
            member.pax_headers = {}
            tarball.addfile(member, io.BytesIO(data) if data is not None else None)
    with open(path, 'wb') as out, gzip.GzipFile(filename='', mode='wb', compresslevel=9,
                                                 fileobj=out, mtime=0) as compressed:
        compressed.write(packed.getvalue())


def write_zip(path, members, source_time):
    """Writes (name, external_attr, is_dir, data) members, in the order given,
    dated source_time (UTC) and compressed the same way whoever builds them."""
    date_time = time.gmtime(source_time)[:6]
    with zipfile.ZipFile(path, 'w') as archive:
        for name, external_attr, is_dir, data in members:
            member = zipfile.ZipInfo(name, date_time=date_time)
            member.create_system = 3  # Unix, so that the modes below are read
            member.external_attr = external_attr
            member.compress_type = zipfile.ZIP_STORED if is_dir else zipfile.ZIP_DEFLATED
            archive.writestr(member, data, compresslevel=9)


def normalize_zip(path, source_time):
    with zipfile.ZipFile(path) as original:
        members = [(info.filename, info.external_attr, info.is_dir(), original.read(info))
                   for info in sorted(original.infolist(), key=lambda info: info.filename)]
    write_zip(path, members, source_time)


def zip_folders(folders, path, source_time):
    """Each (folder, top) pair's files in the zip's folder `top`, mode 0755 for
    it and 0644 for each file: unzipped in a web root, it adds those folders
    alone and overwrites none of the site's own files."""
    members = []
    for folder, top in sorted(folders, key=lambda pair: pair[1]):
        members.append((top + '/', (0o40755 << 16) | 0x10, True, b''))
        for name in sorted(os.listdir(folder)):
            with open(os.path.join(folder, name), 'rb') as member_file:
                members.append((f'{top}/{name}', 0o100644 << 16, False, member_file.read()))
    write_zip(path, members, source_time)


def normalize_deb(path):
    with open(path, 'rb') as original:
        data = bytearray(original.read())
    offset = 8  # past the "!<arch>\n" magic
    while offset + 60 <= len(data):
        data[offset + 40:offset + 48] = b'100644'.ljust(8)
        size = int(data[offset + 48:offset + 58])
        offset += 60 + size + size % 2
    with open(path, 'wb') as out:
        out.write(data)


def main(paths):
    source_time = int(os.environ['SOURCE_DATE_EPOCH'])
    if paths[:1] == ['--zip-folder']:
        pairs = paths[1:-1]
        zip_folders(list(zip(pairs[0::2], pairs[1::2])), paths[-1], source_time)
        return
    for path in paths:
        if path.endswith('.tar.gz'):
            normalize_tarball(path, source_time)
        elif path.endswith('.zip'):
            normalize_zip(path, source_time)
        elif path.endswith('.deb'):
            normalize_deb(path)


if __name__ == '__main__':
    main(sys.argv[1:])
