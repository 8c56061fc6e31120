"""The PEP 517 build backend of `pip install ./python`: CMake builds the extension module
(python/wheel/CMakeLists.txt) against an installed Korvane found through CMAKE_PREFIX_PATH, or
against the library's sources around this folder, and the module and the package's files are
packed into a wheel. Standard library only, so pip needs nothing from PyPI to run it.

Environment: KORVANE_JOBS (parallel compile jobs; default every processor), CMAKE_PREFIX_PATH (an
installed Korvane), CMAKE_CXX_COMPILER_LAUNCHER (ccache, for one), KORVANE_WHEEL_BUILD_DIR (keep the
CMake build there, to build again faster; default a temporary folder)."""

import base64
import hashlib
import os
import pathlib
import shutil
import subprocess
import sys
import sysconfig
import tempfile
import tomllib
import zipfile

PACKAGE_ROOT = pathlib.Path(__file__).resolve().parents[1]


def _project():
    return tomllib.loads((PACKAGE_ROOT / "pyproject.toml").read_text())["project"]


def _distribution():
    project = _project()
    return project["name"], project["version"]


def _metadata():
    project = _project()
    lines = ["Metadata-Version: 2.1", f"Name: {project['name']}", f"Version: {project['version']}",
             f"Summary: {project['description']}", f"Requires-Python: {project['requires-python']}"]
    lines += [f"Requires-Dist: {d}" for d in project.get("dependencies", [])]
    for extra, requirements in project.get("optional-dependencies", {}).items():
        lines.append(f"Provides-Extra: {extra}")
        lines += [f'Requires-Dist: {r}; extra == "{extra}"' for r in requirements]
    return "\n".join(lines) + "\n"


def _tag():
    python = f"cp{sys.version_info.major}{sys.version_info.minor}"
    platform = sysconfig.get_platform().replace("-", "_").replace(".", "_")
    return f"{python}-{python}-{platform}"


def _run(command):
    print("korvane build backend:", " ".join(map(str, command)), flush=True)
    subprocess.run([str(c) for c in command], check=True)


def _build_module(build, stage):
    cmake = shutil.which("cmake")
    if not cmake:
        raise RuntimeError("korvane: building the Python module needs CMake (Debian package cmake)")
    if not (PACKAGE_ROOT.parent / "library").is_dir() and not os.environ.get("CMAKE_PREFIX_PATH"):
        raise RuntimeError("korvane: neither the library's sources beside python/ nor an installed Korvane "
                           "(set CMAKE_PREFIX_PATH to its prefix)")
    configure = [cmake, "-S", PACKAGE_ROOT / "wheel", "-B", build, "-DCMAKE_BUILD_TYPE=Release",
                 f"-DPYTHON_EXECUTABLE={sys.executable}"]
    if shutil.which("ninja") and not (build / "CMakeCache.txt").exists():
        configure += ["-G", "Ninja"]
    _run(configure)
    _run([cmake, "--build", build, "-j", os.environ.get("KORVANE_JOBS", str(os.cpu_count() or 1))])
    _run([cmake, "--install", build, "--prefix", stage])


def _record_line(name, data):
    digest = base64.urlsafe_b64encode(hashlib.sha256(data).digest()).rstrip(b"=").decode()
    return f"{name},sha256={digest},{len(data)}"


def get_requires_for_build_wheel(config_settings=None):
    return []


def prepare_metadata_for_build_wheel(metadata_directory, config_settings=None):
    name, version = _distribution()
    info = pathlib.Path(metadata_directory) / f"{name}-{version}.dist-info"
    info.mkdir(parents=True, exist_ok=True)
    (info / "METADATA").write_text(_metadata())
    (info / "WHEEL").write_text(_wheel_file())
    return info.name


def _wheel_file():
    return f"Wheel-Version: 1.0\nGenerator: korvane_build_backend\nRoot-Is-Purelib: false\nTag: {_tag()}\n"


def build_wheel(wheel_directory, config_settings=None, metadata_directory=None):
    name, version = _distribution()
    with tempfile.TemporaryDirectory(prefix="korvane-wheel-") as work:
        work = pathlib.Path(work)
        kept = os.environ.get("KORVANE_WHEEL_BUILD_DIR")
        build = pathlib.Path(kept).resolve() if kept else work / "build"
        stage = work / "stage"
        _build_module(build, stage)
        files = sorted(p for p in (stage / "korvane").rglob("*") if p.is_file())
        if not any(p.name.startswith("_korvane.") for p in files):
            raise RuntimeError("korvane: the build installed no extension module")
        info = f"{name}-{version}.dist-info"
        wheel = pathlib.Path(wheel_directory) / f"{name}-{version}-{_tag()}.whl"
        partial = wheel.with_suffix(".partial")
        records = []
        with zipfile.ZipFile(partial, "w", zipfile.ZIP_DEFLATED) as archive:
            def add(arcname, data):
                archive.writestr(arcname, data)
                records.append(_record_line(arcname, data))
            for path in files:
                add(path.relative_to(stage).as_posix(), path.read_bytes())
            add(f"{info}/METADATA", _metadata().encode())
            add(f"{info}/WHEEL", _wheel_file().encode())
            records.append(f"{info}/RECORD,,")
            archive.writestr(f"{info}/RECORD", "\n".join(records) + "\n")
        partial.replace(wheel)
    return wheel.name
