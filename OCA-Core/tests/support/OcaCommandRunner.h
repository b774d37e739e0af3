#pragma once

#include "OcaMessageParameters.h"
#include "OcaRoot.h"
#include "Ocp1MessageResponse.h"
#include "Ocp1Reader.h"
#include "Ocp1Writer.h"

#include <QByteArray>

#include <memory>
#include <tuple>

// Runs one command on a local object as the network would: inputs marshalled with the OCP.1
// writer, Execute with a response, then the status and the decoded outputs.
class OcaCommandRunner
{
public:
    explicit OcaCommandRunner(unsigned int responseCapacity = 4096);
    ~OcaCommandRunner();
    OcaCommandRunner(const OcaCommandRunner &) = delete;
    OcaCommandRunner &operator=(const OcaCommandRunner &) = delete;

    template<typename... In>
    OcaStatus run(OcaRoot &object, unsigned short session, OcaMethodID const &method,
                  In const &...inputs)
    {
        OcaMessageParameters parameters(4096);
        if constexpr (sizeof...(In) > 0) {
            parameters.WriteParameters(std::tuple<In const &...>(inputs...), m_writer);
        }
        return execute(object, session, method, parameters, true);
    }

    // The command's parameter list as raw bytes: the count, then the marshalled data.
    OcaStatus runRaw(OcaRoot &object, unsigned short session, OcaMethodID const &method,
                     unsigned char count, QByteArray const &data, bool withResponse = true);

    // Reads the last response's outputs strictly.
    template<typename... Out> bool outputs(Out &...values) const
    {
        std::tuple<Out &...> tuple(values...);
        return response().ReadParameters(tuple, m_reader, false);
    }
    OcaMessageParameters const &response() const { return *m_response->GetParameters(); }

    Ocp1Reader const &reader() const { return m_reader; }
    Ocp1Writer const &writer() const { return m_writer; }

private:
    OcaStatus execute(OcaRoot &object, unsigned short session, OcaMethodID const &method,
                      OcaMessageParameters const &parameters, bool withResponse);

    Ocp1Reader m_reader;
    Ocp1Writer m_writer;
    std::unique_ptr<OcaMessageParameters::Pool> m_pool;
    std::unique_ptr<Ocp1MessageResponse> m_response;
};
