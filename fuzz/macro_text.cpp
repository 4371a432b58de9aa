// Script texts come from scene files, object texts and the host: any text
// compiles or fails, a compiled script decodes to a text that compiles again,
// and the stored script and procedure blocks never read past their input.
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "script/macro/script_macro_engine.h"
#include "script/macro/script_macro_list.h"
#include "script/procedures/procedure_info.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kv::TScriptMacroEngine engine;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const bool checkParens : {false, true}) {
        auto script = engine.Parse(text, checkParens);
        if (script) {
            script->Analyze(nullptr, nullptr);
            if (!engine.Parse(script->Decode(0), false))
                std::abort();
        }
    }

    kv::TByteReader blocks(reinterpret_cast<const char*>(data), qint64(size));
    while (blocks.Ok() && !blocks.AtEnd()) {
        QByteArray written;
        kv::TByteWriter out(written);
        if (blocks.U8() == kv::ProcedureBlockTag) {
            kv::TProcedureInfo proc;
            if (proc.Read(blocks, engine))
                proc.Write(out);
        } else if (auto script = kv::ReadMacroList(blocks, engine)) {
            script->Write(out, 1);
        }
        if (blocks.Pos() > blocks.Size())
            std::abort();
    }
    return 0;
}
